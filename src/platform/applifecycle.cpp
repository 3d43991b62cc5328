/*
 * Turns Qt's application state changes and the minimising of windows into two signals. Both
 * sources end in enterBackground() and becomeActive(), whose two flags drop repeats: a window that
 * is minimised before the application is hidden gives one wentToBackground(). Without a
 * QGuiApplication at construction, nothing is connected and no signal comes.
 */
#include "platform/applifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

QtAppLifecycle::QtAppLifecycle(QObject *parent)
    : AppLifecycle(parent)
{
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive:
            becomeActive();
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            enterBackground();
            break;
        case Qt::ApplicationInactive:
            m_wasInactive = true;
            break;
        }
    });
    qGuiApp->installEventFilter(this);
}

bool QtAppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // A filter on the application sees the events of its objects in general, and widgets get
        // this event type too; the cast keeps native windows only.
        if (auto *window = qobject_cast<QWindow *>(watched)) {
            if (window->windowStates() & Qt::WindowMinimized)
                enterBackground();
            else if (m_inBackground && qGuiApp->applicationState() == Qt::ApplicationActive)
                becomeActive();
        }
    }
    return AppLifecycle::eventFilter(watched, event);
}

void QtAppLifecycle::enterBackground()
{
    m_wasInactive = true;
    if (std::exchange(m_inBackground, true))
        return;
    Q_EMIT wentToBackground();
}

void QtAppLifecycle::becomeActive()
{
    m_inBackground = false;
    // An activation with no inactive spell before it gives no resumed().
    if (!std::exchange(m_wasInactive, false))
        return;
    Q_EMIT resumed();
}
