/*
 * Counts the running changes per item and choice in m_running and tells the buttons when a count
 * moves. Both run and confirmThenRun call begin before anything else, so a button is busy from the
 * press on. The change then goes through runBegun, whose two callbacks call end, while a declined
 * question goes to end directly. Each begin needs one matching end, or the choice stays busy.
 */
#include "ui/livelist/livechangerunner.h"

#include "core/api/apiexception.h"
#include "core/attach.h"
#include "ui/appbutton.h"
#include "ui/livelist/confirmer.h"
#include "ui/toast.h"

#include <QPointer>
#include <QWidget>

LiveChangeRunner::LiveChangeRunner(QString failurePrefix, QObject &changeOwner, Confirmer &confirmer, QWidget *page)
    : QObject(page)
    , m_failurePrefix(std::move(failurePrefix))
    , m_changeOwner(changeOwner)
    , m_confirmer(confirmer)
    , m_page(page)
{
}

bool LiveChangeRunner::isRunning(const QString &itemId, const QString &choice) const
{
    // Presence is enough, because end erases an entry when its count reaches 0.
    return m_running.contains({itemId, choice});
}

void LiveChangeRunner::showBusy(AppButton *button, const QString &itemId, const QString &choice)
{
    button->setLoading(isRunning(itemId, choice));
    // The button is the connection's context object, so Qt drops the connection when the button is
    // destroyed and the captured pointer is not used afterwards.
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
    // The answer may arrive after the page has deleted this runner, hence the guarded pointer.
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
    // The answer may come after the page has gone: the failure is still the user's to see.
    // Only the busy bookkeeping, which drives the page's spinners, goes with the page.
    const QPointer<LiveChangeRunner> self(this);
    attach(
        &m_changeOwner, change(),
        [self, key] {
            if (self)
                self->end(key);
        },
        [self, key, prefix = m_failurePrefix](std::exception_ptr error) {
            if (self)
                self->end(key);
            // The prefix is a copy held by the callback, since m_failurePrefix is gone once the
            // runner is.
            showErrorToast(prefix + toApiException(error).message());
        });
}

void LiveChangeRunner::begin(const RunKey &key)
{
    // A missing key starts at 0. Two overlapping runs of one choice count 1, 2, then 1, 0, so the
    // first to end leaves the button busy.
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
