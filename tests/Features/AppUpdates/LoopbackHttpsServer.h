#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QSslServer>

#include <functional>

// An HTTPS server on 127.0.0.1 with the tests' own certificate, answering
// on the thread that made it, one request per connection. Each path gets
// its status and body after `delayMilliseconds`; an unknown path gets 404.
class LoopbackHttpsServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        QByteArray body;
    };

    // With the tests' certificate, or the one given (PEM).
    explicit LoopbackHttpsServer(int delayMilliseconds = 0);
    LoopbackHttpsServer(const QByteArray& certificate, const QByteArray& key, int delayMilliseconds);

    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& path, const QString& scheme = QStringLiteral("https")) const;
    void serve(const QString& path, Reply reply) { m_replies.insert(path, std::move(reply)); }

    // Trusts the tests' certificate, or the one given, alone.
    static QSslConfiguration clientConfiguration();
    static QSslConfiguration clientConfiguration(const QByteArray& certificate);
    // The tests' certificate and key files.
    static QByteArray fixture(const QString& name);

    int requests() const { return m_requests; }
    int mostInFlight() const { return m_mostInFlight; }
    QList<QByteArray> heads() const { return m_heads; }

private:
    void answer(QSslSocket* socket, const QByteArray& head);

    QSslServer m_server;
    int m_delay;
    QHash<QString, Reply> m_replies;
    int m_requests = 0;
    int m_inFlight = 0;
    int m_mostInFlight = 0;
    QList<QByteArray> m_heads;
};
