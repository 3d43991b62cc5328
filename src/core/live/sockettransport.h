#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

// One text-frame connection to a peer. A transport is opened once; after closed() it is
// spent. Being up shows in what the peer says first, so there is no signal for that.
// Behind this interface so that tests can drive the protocol through a fake.
class SocketTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void open(const QUrl &url) = 0;
    virtual void sendText(const QString &text) = 0;
    // Ends the connection without emitting closed().
    virtual void close() = 0;

Q_SIGNALS:
    void textReceived(const QString &text);
    // The connection failed to open or was lost; emitted at most once.
    void closed();
};

using SocketTransportFactory = std::function<std::unique_ptr<SocketTransport>()>;
