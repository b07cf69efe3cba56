#include "Features/Network/LoopbackHttpServer.h"

#include <QTcpSocket>

struct LoopbackHttpServer::Connection {
    QTcpSocket* socket = nullptr;
    QByteArray head;
    bool readingBody = false;
    Request request;
    qint64 bodyLeft = 0;
    qint64 zerosLeft = 0;
};

namespace {

constexpr qint64 loopbackStreamChunk = 256 * 1024;
const QByteArray loopbackStreamZeros(loopbackStreamChunk, '\0');

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    m_server.listen(QHostAddress::LocalHost);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    for (Connection* connection : m_connections) {
        connection->socket->disconnect(this);
        connection->socket->abort();
        delete connection;
    }
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

void LoopbackHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* connection = new Connection;
        connection->socket = socket;
        m_connections.append(connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, connection] { readFrom(*connection); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, connection] { feed(*connection); });
        connect(socket, &QTcpSocket::disconnected, this, [this, connection] {
            m_connections.removeOne(connection);
            connection->socket->deleteLater();
            delete connection;
        });
    }
}

void LoopbackHttpServer::readFrom(Connection& connection)
{
    while (connection.socket->bytesAvailable() > 0) {
        if (connection.readingBody) {
            const QByteArray chunk = connection.socket->read(std::min(connection.bodyLeft, qint64(1 << 20)));
            connection.bodyLeft -= chunk.size();
            bytesReceived += chunk.size();
        } else {
            connection.head += connection.socket->read(4096);
            const qsizetype end = connection.head.indexOf("\r\n\r\n");
            if (end < 0)
                continue;
            const QByteArray rest = connection.head.mid(end + 4);
            const QList<QByteArray> lines = connection.head.left(end).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            connection.request = Request{requestLine.value(0), requestLine.value(1)};
            connection.bodyLeft = 0;
            for (const QByteArray& line : lines) {
                if (line.toLower().startsWith("content-length:"))
                    connection.bodyLeft = line.mid(15).trimmed().toLongLong();
            }
            connection.head.clear();
            connection.readingBody = true;
            // Seen as soon as it is asked: a client may give up on a body
            // before all of it has come.
            requests.append(connection.request);
            const qint64 bodyInHead = std::min<qint64>(rest.size(), connection.bodyLeft);
            connection.bodyLeft -= bodyInHead;
            bytesReceived += bodyInHead;
        }
        if (connection.readingBody && connection.bodyLeft == 0) {
            connection.readingBody = false;
            const Response response = respond(connection.request);
            const qint64 length = response.body.size() + response.zeroBytes;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\nContent-Length: "
                              + QByteArray::number(response.neverEnds ? length + 1000000 : length) + "\r\n";
            for (const auto& [name, value] : response.headers)
                head += name + ": " + value + "\r\n";
            connection.socket->write(head + "\r\n");
            if (response.truncated) {
                connection.socket->write(response.body.left(response.body.size() / 2));
                connection.socket->disconnectFromHost();
                return;
            }
            connection.socket->write(response.body);
            connection.zerosLeft = response.zeroBytes;
            feed(connection);
        }
    }
}

// Zeros go out as the client takes them, so a long body never sits in memory.
void LoopbackHttpServer::feed(Connection& connection)
{
    while (connection.zerosLeft > 0 && connection.socket->bytesToWrite() < 2 * loopbackStreamChunk) {
        const qint64 size = std::min(connection.zerosLeft, loopbackStreamChunk);
        connection.socket->write(loopbackStreamZeros.constData(), size);
        connection.zerosLeft -= size;
    }
}
