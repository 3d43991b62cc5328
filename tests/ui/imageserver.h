#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback HTTP/1.1 server for image tests: serves canned answers by path and keeps the
// raw request heads it received. Listens on a free port.
class ImageServer : public QObject
{
public:
    struct Answer
    {
        QByteArray status = "200 OK";
        QByteArray body = {};
        QByteArray extraHeaders = {}; // whole lines, each ending in "\r\n"
        bool sendLength = true;  // without it the body ends when the connection closes
    };

    ImageServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    void answer(const QByteArray &path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    QString url(const QByteArray &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromLatin1(path));
    }
    // The request heads received, in order, lower-cased.
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket)
    {
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            buffer->remove(0, end + 4);
            m_requests.append(head.toLower());
            const QByteArray path = head.split(' ').value(1);
            const Answer answer = m_answers.value(path, Answer{"404 Not Found", "missing", {}, true});
            QByteArray response = "HTTP/1.1 " + answer.status + "\r\n" + answer.extraHeaders;
            if (answer.sendLength)
                response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
            response += "Connection: close\r\n\r\n" + answer.body;
            socket->write(response);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QList<QByteArray> m_requests;
};
