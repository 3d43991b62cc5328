#pragma once

#include <QObject>

// Network connectivity as the platform reports it. An unknown state counts as online.
class Connectivity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isOnline() const = 0;

Q_SIGNALS:
    void onlineChanged(bool online);
};
