/*
 * Listens on a free loopback port and gathers each HTTP request whose head and Content-Length body
 * have fully arrived into requests. It then replies with status and answer and closes the
 * connection, or stays silent when status is 0. Bytes are buffered per socket, so a request split
 * over several reads is assembled before it is recorded. Tests set status and answer, point the
 * client at site(), and read requests afterwards.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// Stands in for the vendor's web site on 127.0.0.1: records each complete request and answers it
// the way the test asks (a status and body, or no answer at all).
class LoopbackHttpServer final : public QTcpServer
{
public:
    struct Request
    {
        QByteArray head; // request line and headers, without the empty line
        QByteArray body;
        // Compares header names without regard to case and returns the first match's value
        // trimmed; an empty array when none matches, so a missing Content-Length reads as length
        // zero.
        QByteArray header(const QByteArray &name) const
        {
            for (const QByteArray &line : head.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                    return line.mid(colon + 1).trimmed();
            }
            return QByteArray();
        }
    };

    int status = 200; // 0: never answers
    QByteArray answer = "<b>Thanks</b>";
    QList<Request> requests;

    LoopbackHttpServer()
    {
        // With no port given the system picks a free one, which site() reports.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Parenting to the server ties each accepted socket's lifetime to the server's.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    QByteArray *buffer = &m_buffers[socket];
                    *buffer += socket->readAll();
                    // Waits for the blank line that ends the head: with a 100-byte head and
                    // Content-Length 5, the request is complete once the buffer holds 100 + 4 + 5
                    // = 109 bytes.
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    Request request{buffer->left(end), {}};
                    const qsizetype length = request.header("Content-Length").toLongLong();
                    if (buffer->size() < end + 4 + length)
                        return;
                    request.body = buffer->mid(end + 4, length);
                    requests << request;
                    // Clearing the buffer after a complete request lets the next request on the
                    // same socket start from empty.
                    buffer->clear();
                    if (status == 0)
                        return;
                    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                                  " Status\r\nContent-Type: text/html\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    QHash<const QTcpSocket *, QByteArray> m_buffers;
};
