#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// An HTTP/1.1 server on the loopback interface that answers as a test says:
// a body given whole, a body of zeros streamed as the client reads, a body cut
// short, or one that never ends. Request bodies are read and counted, not kept.
class LoopbackHttpServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query
    };
    struct Response {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        qint64 zeroBytes = 0;   // streamed after `body`
        bool truncated = false; // closes after half the announced length
        bool neverEnds = false; // announces a length and stops sending
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    std::function<Response(const Request&)> respond = [](const Request&) { return Response{}; };
    QList<Request> requests; // as their heads arrive
    qint64 bytesReceived = 0;

    QUrl url(const QString& pathAndQuery = QString()) const;
    quint16 port() const { return m_server.serverPort(); }

private:
    struct Connection;
    void accept();
    void readFrom(Connection& connection);
    void feed(Connection& connection);

    QTcpServer m_server;
    QList<Connection*> m_connections;
};
