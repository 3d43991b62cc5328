/*
 * Runs a resend button on two values, the seconds remaining and whether a resend is under way.
 * resend() starts the given task, its outcome sets the message and may start a cooldown, and
 * tick() counts that down. Both values reach the button through refresh(), which derives label,
 * loading state and action from them, so code that changes either must call it afterwards.
 */
#include "auth/resendcodebutton.h"

#include "ui/theme.h"
#include "core/api/apiexception.h"
#include "core/attach.h"
#include "ui/appbutton.h"

#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

int retryAfterSeconds(const QJsonObject &errorBody)
{
    const QJsonValue value = errorBody.value(QLatin1StringView("retryAfterSeconds"));
    // A missing, non-numeric, zero or negative value gives 0, and the negated comparison also
    // catches NaN. 12.3 becomes 13; the cap of 86400 seconds, one day, keeps the cast within the
    // range of int.
    if (!value.isDouble() || !(value.toDouble() > 0))
        return 0;
    // Waiting a fraction longer than asked is better than being refused again.
    return int(std::min(std::ceil(value.toDouble()), 86400.0));
}

ResendCodeButton::ResendCodeButton(ResendAction resend, int cooldownSeconds, TimerService &timers, QWidget *parent)
    : QWidget(parent)
    , m_resend(std::move(resend))
    , m_cooldown(cooldownSeconds)
    , m_timer(timers)
    , m_button(new AppButton({}, AppButtonVariant::tertiary, AppButtonSize::h40, this))
    , m_message(new QLabel(this))
{
    m_button->setObjectName(QStringLiteral("resendCode"));
    m_button->setFullWidth(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    applyTextStyle(m_message, TextStyle::bodySmall);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, AppColor::mutedText);
    m_message->setPalette(palette);
    m_message->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_button);
    layout->addWidget(m_message);
    startCooldown(m_cooldown);
}

QString ResendCodeButton::message() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}

void ResendCodeButton::resend()
{
    // refresh() removes the button's action during a cooldown but leaves it in place while
    // sending, and resend() can also be called directly, so both states are refused here.
    if (m_remaining > 0 || m_sending)
        return;
    setSending(true);
    m_message->clear();
    m_message->hide();
    // Dropped with the button when it is gone by the time the resend ends.
    attach(
        this, m_resend(),
        [this] {
            m_message->setText(QStringLiteral("A new code has been sent."));
            m_message->show();
            // Sending ends before the cooldown starts, so the last refresh() shows the countdown
            // on a button that is no longer loading.
            setSending(false);
            startCooldown(m_cooldown);
        },
        [this](const ApiException &failure) {
            m_message->setText(failure.message());
            m_message->show();
            setSending(false);
            // If the error body names no wait, m_remaining stays 0 and the user can try again at
            // once.
            if (const int seconds = retryAfterSeconds(failure.causeMap()); seconds > 0)
                startCooldown(seconds);
        });
}

void ResendCodeButton::startCooldown(int seconds)
{
    m_remaining = seconds;
    m_timer.startRepeating(1s, [this] { tick(); });
    refresh();
}

void ResendCodeButton::tick()
{
    // A cooldown of 3 shows 2, then 1, and the third tick stops the timer and frees the button.
    if (m_remaining > 1) {
        --m_remaining;
    } else {
        m_timer.stop();
        m_remaining = 0;
    }
    refresh();
}

void ResendCodeButton::setSending(bool sending)
{
    m_sending = sending;
    refresh();
}

void ResendCodeButton::refresh()
{
    m_button->setLoading(m_sending);
    if (m_remaining > 0) {
        m_button->setText(QStringLiteral("Resend code in %1s").arg(m_remaining));
        m_button->clearAction();
        return;
    }
    m_button->setText(QStringLiteral("Resend code"));
    m_button->setAction([this] { resend(); });
}
