/*
 * Runs a password change from the question to the closing toast. askForNewPassword shows the
 * dialog in an overlay and suspends until the overlay closes; the dialog itself just validates and
 * emits its answer. changePasswordFlow then awaits the repository call and passes its result to
 * establishSession, in that order because the second step consumes what the first returns. An
 * exception from either step leads to the error toast and skips the success one.
 */
#include "ui/changepassworddialog.h"

#include "core/api/apiexception.h"
#include "core/appcontext.h"
#include "core/attach.h"
#include "core/formvalidators.h"
#include "core/modalend.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"
#include "ui/modaloverlay.h"
#include "ui/passwordfield.h"
#include "ui/textlabel.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// The dialog's answer, awaited by the flow; a dismissed overlay answers none.
QCoro::Task<std::optional<QString>> askForNewPassword(QWidget *context)
{
    auto *dialog = new ChangePasswordDialog;
    auto *overlay = new ModalOverlay(context, dialog, ModalOverlay::Form::dialog, 440, 760);
    // Shared between the slot and this coroutine, so the value can still be read after the overlay
    // and its connection are gone. It starts out empty, which is what a dismissal returns.
    auto answer = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &ChangePasswordDialog::answered, overlay, [overlay, answer](std::optional<QString> password) {
        *answer = std::move(password);
        // Must follow the assignment, because closing is what ends the wait below.
        overlay->close();
    });
    ModalEnd end;
    // Hooked up before suspending, so that the closing of the overlay can resume this coroutine.
    end.follow(overlay, &ModalOverlay::closed);
    co_await end;
    co_return *answer;
}

} // namespace

ChangePasswordDialog::ChangePasswordDialog(QWidget *parent)
    : QWidget(parent)
    , m_password(new PasswordField(QStringLiteral("New password")))
    , m_confirm(new PasswordField(QStringLiteral("Confirm new password")))
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_update(new AppButton(QStringLiteral("Update"), AppButtonVariant::primary, AppButtonSize::h40))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plainTextLabel(QStringLiteral("Change password"), appFont(18, 600), AppColor::text));
    layout->addSpacing(12);
    layout->addWidget(plainTextLabel(QStringLiteral("You stay signed in here. Every other device is signed out."),
                                 textStyleFont(TextStyle::bodySmall), AppColor::mutedText));
    layout->addSpacing(16);
    layout->addWidget(m_password);
    layout->addSpacing(12);
    layout->addWidget(m_confirm);

    m_password->setValidator(&passwordRuleValidator);
    // Compares with the first field's text at the time of validation, so a later edit there is
    // taken into account. A match yields no message.
    m_confirm->setValidator([this](const QString &text) {
        return text == m_password->text() ? QString() : QStringLiteral("Passwords do not match");
    });
    // Submitting the first field moves on to the second; submitting the second takes the same path
    // as the Update button.
    connect(m_password, &PasswordField::submitted, this, [this] { m_confirm->lineEdit()->setFocus(); });
    connect(m_confirm, &PasswordField::submitted, this, [this] { submit(); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_update);
    layout->addSpacing(24);
    layout->addLayout(buttons);

    m_cancel->setAction([this] { Q_EMIT answered(std::nullopt); });
    m_update->setAction([this] { submit(); });
}

// When either field fails, nothing is emitted, so the overlay stays open and the user can correct
// the input.
void ChangePasswordDialog::submit()
{
    // Both run, so that each field shows its own message.
    const bool passwordValid = m_password->validate();
    const bool confirmValid = m_confirm->validate();
    if (passwordValid && confirmValid)
        Q_EMIT answered(m_password->text());
}

// app is a reference used again after each suspension, so it must outlive the whole flow,
// including the time the dialog is open.
QCoro::Task<> changePasswordFlow(QWidget *context, AppContext &app)
{
    auto asked = askForNewPassword(context);
    const std::optional<QString> password = co_await asked;
    if (!password)
        co_return;
    try {
        auto changing = app.read(authRepositoryProvider).changePassword(*password);
        AuthResult result = co_await changing;
        auto establishing = app.read(authProvider).establishSession(std::move(result));
        co_await establishing;
    } catch (...) {
        // Captured once so that the same failure can be classified, logged and turned into a
        // message. Backend failures are just shown to the user; anything else is unexpected here
        // and is logged too.
        const std::exception_ptr failure = std::current_exception();
        if (!AttachDetail::isBackendFailure(failure))
            logUnhandledError(failure);
        showErrorToast(toApiException(failure).message());
        co_return;
    }
    // Reached after both awaited steps have completed without throwing.
    showToast(QStringLiteral("Password updated. Other devices have been signed out."));
}
