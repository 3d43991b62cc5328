#include "ui/confirmation.h"

#include <QCoroSignal>

namespace {

// Carries the dialog's answer to the awaiting task; it lives as long as the dialog.
class ConfirmAnswer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void answered(bool confirmed);
};

} // namespace

QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmOptions options)
{
    auto *answer = new ConfirmAnswer;
    ConfirmDialog *dialog = showConfirmDialog(context, options, [answer](bool confirmed) {
        Q_EMIT answer->answered(confirmed);
    });
    answer->setParent(dialog);
    const bool confirmed = co_await qCoro(answer, &ConfirmAnswer::answered);
    co_return confirmed;
}

#include "confirmation.moc"
