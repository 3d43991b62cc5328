#pragma once

#include "core/live/sockettransport.h"

#include <QPointer>
#include <QStringList>

// A transport whose peer is the test: it records what the client sends and lets the test
// feed and drop the connection.
class FakeSocketTransport final : public SocketTransport
{
    Q_OBJECT
public:
    using SocketTransport::SocketTransport;

    void open(const QUrl &url) override { m_url = url; }
    void sendText(const QString &text) override { m_sent.append(text); }
    void close() override { m_closedByClient = true; }

    // The peer's side.
    void receive(const QString &frame) { Q_EMIT textReceived(frame); }
    void drop() { Q_EMIT closed(); }

    QUrl url() const { return m_url; }
    QStringList sent() const { return m_sent; }
    bool closedByClient() const { return m_closedByClient; }

private:
    QUrl m_url;
    QStringList m_sent;
    bool m_closedByClient = false;
};

// Hands out fake transports and keeps a weak pointer to each, in creation order.
class FakeSocketTransports
{
public:
    SocketTransportFactory factory();

    int count() const { return int(m_created.size()); }
    FakeSocketTransport *at(int index) const { return m_created.at(index); }
    FakeSocketTransport *last() const { return m_created.isEmpty() ? nullptr : m_created.last().data(); }

private:
    QList<QPointer<FakeSocketTransport>> m_created;
};
