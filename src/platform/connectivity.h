#pragma once

#include <QObject>

// Network connectivity as the platform reports it. An unknown state counts as online.
// Changes are reported once the state has been asked for at least once.
class Connectivity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isOnline() = 0;

Q_SIGNALS:
    void onlineChanged(bool online);
};
