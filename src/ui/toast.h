#pragma once

#include "platform/timerservice.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <chrono>
#include <optional>

class QWidget;
class ToastView;

struct ToastMessage
{
    QString title;
    QString detail; // a second, lighter line; none when empty
    bool isError = false;
    std::chrono::milliseconds duration{5000};

    bool operator==(const ToastMessage &) const = default;
};

// Shows floating toasts at the bottom of one window, one at a time: a toast raised while
// another is on screen waits until the earlier one has gone. The app root makes one host
// the app-wide one, which showToast reaches from anywhere.
class ToastHost : public QObject
{
    Q_OBJECT
public:
    ToastHost(QWidget *window, TimerService &timers);
    ~ToastHost() override;

    // The app-wide host, or null while there is none (toasts are then dropped).
    static ToastHost *appHost();
    static void setAppHost(ToastHost *host);
    // The host of the closest window or ancestor of widget that has one, else the app-wide
    // host: where a component's own messages go.
    static ToastHost *nearest(const QWidget *widget);

    void show(ToastMessage message);
    // Takes the toast on screen away and drops those waiting.
    void clear();

    // The toast on screen, if any, and the number waiting behind it.
    std::optional<ToastMessage> current() const { return m_current; }
    int waitingCount() const { return int(m_waiting.size()); }
    // The widget of the toast on screen, or null.
    QWidget *currentView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNext();
    void dismiss();
    void place();

    QPointer<QWidget> m_window;
    Timer m_timer;
    QQueue<ToastMessage> m_waiting;
    std::optional<ToastMessage> m_current;
    QPointer<ToastView> m_view;
};

// A toast for 5 s on the app-wide host: the message in bold, the detail (when not empty)
// below it; error colours when isError. Nothing happens without a host.
void showToast(const QString &message, const QString &detail = {}, bool isError = false);
void showErrorToast(const QString &message);
