#pragma once

#include <QObject>

// Tells when the app comes back to the foreground.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void resumed();
};

// Resumed = the application becomes active again after having been inactive, hidden or
// suspended.
class QtAppLifecycle final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit QtAppLifecycle(QObject *parent = nullptr);

private:
    bool m_wasInactive = false;
};
