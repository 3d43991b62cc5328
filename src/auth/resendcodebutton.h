#pragma once

#include "platform/timerservice.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class AppButton;
class QJsonObject;
class QLabel;

// "Resend code" under a code field, with a cooldown counted down in 1 s ticks: it starts
// when the button is created (a code has just been sent), again after a successful resend,
// and from the server's retryAfterSeconds after a refused one. The outcome of the last
// resend is shown under it.
class ResendCodeButton : public QWidget
{
    Q_OBJECT
public:
    using ResendAction = std::function<QCoro::Task<>()>;

    ResendCodeButton(ResendAction resend, int cooldownSeconds, TimerService &timers, QWidget *parent = nullptr);

    int remainingSeconds() const { return m_remaining; }
    bool isSending() const { return m_sending; }
    QString message() const;
    AppButton *button() const { return m_button; }

    // Presses the button: resends when the cooldown is over and no resend runs.
    void resend();

private:
    void startCooldown(int seconds);
    void tick();
    void setSending(bool sending);
    void refresh();

    ResendAction m_resend;
    int m_cooldown;
    Timer m_timer;
    AppButton *m_button;
    QLabel *m_message;
    int m_remaining = 0;
    bool m_sending = false;
};

// The cooldown a refused resend asks for: a positive "retryAfterSeconds" of the error body,
// rounded up to whole seconds; 0 when there is none.
int retryAfterSeconds(const QJsonObject &errorBody);
