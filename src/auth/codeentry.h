#pragma once

#include "auth/resendcodebutton.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class CodeField;
class FormErrorBox;

// The code step of the password reset: the error, where the code went, the code field,
// "Verify" and the resend button. Submitting hands the trimmed code to the verify action;
// the page that owns the step runs it and reports back through setError and setBusy.
class CodeEntry : public QWidget
{
    Q_OBJECT
public:
    using VerifyAction = std::function<void(const QString &code)>;

    CodeEntry(const QString &email, VerifyAction verify, ResendCodeButton::ResendAction resend,
              TimerService &timers, QWidget *parent = nullptr);

    void setError(const std::optional<QString> &error);
    void setBusy(bool busy);
    QString error() const;

    // Validates the code and, when it is valid and nothing runs, verifies it.
    void submit();

    CodeField *codeField() const { return m_code; }
    AppButton *verifyButton() const { return m_verify; }
    ResendCodeButton *resendButton() const { return m_resend; }

private:
    VerifyAction m_verifyAction;
    FormErrorBox *m_error;
    CodeField *m_code;
    AppButton *m_verify;
    ResendCodeButton *m_resend;
    bool m_busy = false;
};
