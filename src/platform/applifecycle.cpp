#include "platform/applifecycle.h"

#include <QGuiApplication>

QtAppLifecycle::QtAppLifecycle(QObject *parent)
    : AppLifecycle(parent)
{
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            m_wasInactive = true;
            return;
        }
        if (m_wasInactive) {
            m_wasInactive = false;
            Q_EMIT resumed();
        }
    });
}
