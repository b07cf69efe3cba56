#include "LoopbackHttpsServer.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

LoopbackHttpsServer::LoopbackHttpsServer(int delayMilliseconds)
    : LoopbackHttpsServer(fixture(QStringLiteral("loopback.crt")), fixture(QStringLiteral("loopback.key")), delayMilliseconds)
{
}

LoopbackHttpsServer::LoopbackHttpsServer(const QByteArray& certificate, const QByteArray& key, int delayMilliseconds)
    : m_delay(delayMilliseconds)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificate));
    configuration.setPrivateKey(QSslKey(key, QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* next = m_server.nextPendingConnection()) {
            auto* socket = static_cast<QSslSocket*>(next);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0 || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                const QByteArray head = buffer->left(end);
                m_heads.append(head);
                ++m_requests;
                m_mostInFlight = std::max(m_mostInFlight, ++m_inFlight);
                QTimer::singleShot(m_delay, socket, [this, socket, head] { answer(socket, head); });
            });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpsServer::url(const QString& path, const QString& scheme) const
{
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(port()) + path;
}

QSslConfiguration LoopbackHttpsServer::clientConfiguration()
{
    return clientConfiguration(fixture(QStringLiteral("loopback.crt")));
}

QSslConfiguration LoopbackHttpsServer::clientConfiguration(const QByteArray& certificate)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({QSslCertificate(certificate)});
    return configuration;
}

void LoopbackHttpsServer::answer(QSslSocket* socket, const QByteArray& head)
{
    --m_inFlight;
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = QString::fromUtf8(words.value(1));
    const Reply reply = m_replies.value(path, Reply{404, "not here"});
    const QByteArray reason = reply.status == 200 ? "OK" : reply.status == 404 ? "Not Found" : "Status";
    socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason + "\r\nContent-Length: "
        + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    socket->disconnectFromHost();
}
