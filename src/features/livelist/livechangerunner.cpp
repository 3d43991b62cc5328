/*
 * Starts a change as a coroutine and turns its failure into an error toast; success shows nothing.
 * A change that needs consent goes through the confirmer first and then takes the same path.
 */
#include "features/livelist/livechangerunner.h"

#include "core/api/apiexception.h"
#include "core/attach.h"
#include "features/livelist/confirmer.h"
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

void LiveChangeRunner::run(const Change &change)
{
    attach(this, change(), [] {}, [prefix = m_failurePrefix](std::exception_ptr error) {
        showErrorToast(prefix + toApiException(error).message());
    });
}

void LiveChangeRunner::confirmThenRun(const ConfirmOptions &question, Change change)
{
    // The answer may come after the page and this runner, its child, are gone, so the runner is
    // held weakly and the change is moved into the callback.
    m_confirmer.ask(m_page, question, [self = QPointer<LiveChangeRunner>(this), change = std::move(change)](bool confirmed) {
        if (confirmed && self)
            self->run(change);
    });
}
