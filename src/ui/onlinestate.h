#pragma once

#include <QObject>

class Connectivity;

// Whether the device is online, as the offline banner and the live feed observe it: the
// platform's answer at creation, then every change it reports.
class OnlineState : public QObject
{
    Q_OBJECT
public:
    explicit OnlineState(Connectivity &connectivity, QObject *parent = nullptr);

    bool isOnline() const { return m_online; }

Q_SIGNALS:
    // Only on a real change, so "back online" fires once per return.
    void changed(bool online);

private:
    void update(bool online);

    bool m_online;
};
