#include "ui/livelist/livechangerunner.h"

#include "core/api/apiexception.h"
#include "core/attach.h"
#include "ui/appbutton.h"
#include "ui/livelist/confirmer.h"
#include "ui/toast.h"

#include <QPointer>
#include <QWidget>

LiveChangeRunner::LiveChangeRunner(QString failurePrefix, Confirmer &confirmer, QWidget *page)
    : QObject(page)
    , m_failurePrefix(std::move(failurePrefix))
    , m_confirmer(confirmer)
    , m_page(page)
{
}

bool LiveChangeRunner::isRunning(const QString &itemId, const QString &choice) const
{
    return m_running.contains({itemId, choice});
}

void LiveChangeRunner::showBusy(AppButton *button, const QString &itemId, const QString &choice)
{
    button->setLoading(isRunning(itemId, choice));
    connect(this, &LiveChangeRunner::runningChanged, button, [this, button, itemId, choice](const QString &changed) {
        if (changed == itemId)
            button->setLoading(isRunning(itemId, choice));
    });
}

void LiveChangeRunner::run(const QString &itemId, const QString &choice, const Change &change)
{
    const RunKey key{itemId, choice};
    begin(key);
    runBegun(key, change);
}

void LiveChangeRunner::confirmThenRun(const QString &itemId, const QString &choice, const ConfirmOptions &question,
                                      Change change)
{
    const RunKey key{itemId, choice};
    begin(key);
    m_confirmer.ask(m_page, question, [self = QPointer<LiveChangeRunner>(this), key, change = std::move(change)](bool confirmed) {
        if (!self)
            return;
        if (confirmed)
            self->runBegun(key, change);
        else
            self->end(key);
    });
}

void LiveChangeRunner::runBegun(const RunKey &key, const Change &change)
{
    attach(
        this, change(), [this, key] { end(key); },
        [this, key](std::exception_ptr error) {
            end(key);
            showErrorToast(m_failurePrefix + toApiException(error).message());
        });
}

void LiveChangeRunner::begin(const RunKey &key)
{
    ++m_running[key];
    Q_EMIT runningChanged(key.first);
}

void LiveChangeRunner::end(const RunKey &key)
{
    const auto entry = m_running.find(key);
    if (entry != m_running.end() && --entry.value() == 0)
        m_running.erase(entry);
    Q_EMIT runningChanged(key.first);
}
