/*
 * Lays out the code step and guards when a code may be verified. Return in the field and a press
 * on the button both lead to submit(), which passes on only a valid code while nothing is running.
 * The result arrives from outside through setError() and setBusy(); nothing here clears the busy
 * flag by itself.
 */
#include "auth/codeentry.h"

#include "ui/theme.h"
#include "auth/codefield.h"
#include "ui/formerrorbox.h"
#include "ui/appbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int resendCooldownSeconds = 30;

} // namespace

CodeEntry::CodeEntry(const QString &email, VerifyAction verify, ResendCodeButton::ResendAction resend,
                     TimerService &timers, QWidget *parent)
    : QWidget(parent)
    , m_verifyAction(std::move(verify))
    , m_error(new FormErrorBox(this))
    , m_code(new CodeField({}, 8, this))
    , m_verify(new AppButton(QStringLiteral("Verify"), AppButtonVariant::primary, AppButtonSize::h48, this))
    , m_resend(new ResendCodeButton(std::move(resend), resendCooldownSeconds, timers, this))
{
    auto *sentTo = new QLabel(QStringLiteral("We sent a 6-digit code to %1. It expires in 10 minutes.").arg(email), this);
    // The address is put into the sentence as it was given, so the label must not treat it as
    // markup.
    sentTo->setTextFormat(Qt::PlainText);
    sentTo->setWordWrap(true);
    applyTextStyle(sentTo, TextStyle::bodyMedium);
    m_code->setFloatingLabel(QStringLiteral("Verification code"));
    m_code->lineEdit()->setAccessibleName(QStringLiteral("Verification code"));
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, &CodeEntry::submit);
    m_verify->setObjectName(QStringLiteral("verify"));
    m_verify->setFullWidth(true);
    m_verify->setAction([this] { submit(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_error);
    layout->addWidget(sentTo);
    layout->addSpacing(16);
    layout->addWidget(m_code);
    layout->addSpacing(16);
    layout->addWidget(m_verify);
    layout->addSpacing(8);
    layout->addWidget(m_resend);
    // Giving focus to this widget puts the cursor straight into the code field.
    setFocusProxy(m_code);
}

// No value and an empty text have the same effect: the error box gets an empty message.
void CodeEntry::setError(const std::optional<QString> &error)
{
    m_error->setMessage(error.value_or(QString()));
}

QString CodeEntry::error() const
{
    return m_error->message();
}

void CodeEntry::setBusy(bool busy)
{
    // Kept apart from the button's spinner because Return in the field reaches submit() without
    // going through the button.
    m_busy = busy;
    m_verify->setLoading(busy);
}

void CodeEntry::submit()
{
    // The busy check comes first, so pressing Return during a running check neither validates the
    // field again nor starts a second verification.
    if (m_busy || !m_code->validate())
        return;
    // The action is called without a check, so it must not be empty: an empty std::function throws
    // when called.
    m_verifyAction(m_code->text().trimmed());
}
