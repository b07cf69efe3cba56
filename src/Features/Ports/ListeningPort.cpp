#include "Features/Ports/ListeningPort.h"

#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <QSet>

namespace Features::Ports {

namespace {

bool neverSpeaksHttp(const QString& service)
{
    static const QSet<QString> names{
        QStringLiteral("PostgreSQL"), QStringLiteral("Redis"),     QStringLiteral("MySQL"),
        QStringLiteral("MongoDB"),    QStringLiteral("Memcached"), QStringLiteral("Elasticsearch"),
        QStringLiteral("RabbitMQ"),   QStringLiteral("Kafka"),     QStringLiteral("ZooKeeper"),
        QStringLiteral("SQL Server"), QStringLiteral("SMTP"),      QStringLiteral("SSH"),
        QStringLiteral("FTP"),        QStringLiteral("DNS"),
    };
    return names.contains(service);
}

} // namespace

QString ListeningPort::id() const
{
    return QString::number(port) + u'-' + QString::number(pid);
}

bool ListeningPort::looksLikeHTTP() const
{
    if (service && neverSpeaksHttp(*service))
        return false;
    return port == 80 || port == 443 || port == 8080 || (port >= 3000 && port <= 9999);
}

QString ListeningPort::address() const
{
    return (port == 443 ? QStringLiteral("https://localhost:") : QStringLiteral("http://localhost:")) + QString::number(port);
}

std::optional<ListeningPort::Reach> ListeningPort::classify(const QByteArray& addressBytes)
{
    if (addressBytes.size() != 4 && addressBytes.size() != 16)
        return std::nullopt;
    return Platform::SocketEndpoint::isLoopback(addressBytes) ? Reach::local : Reach::network;
}

std::optional<ListeningPort::Reach> ListeningPort::merged(std::optional<Reach> one, std::optional<Reach> other)
{
    if (one == Reach::network || other == Reach::network)
        return Reach::network;
    if (one == Reach::local || other == Reach::local)
        return Reach::local;
    return std::nullopt;
}

Shell::ListeningPorts::Port ListeningPort::lent() const
{
    return {port, processName, service, pid, isOwnedByUser, reach};
}

ListeningPort ListeningPort::from(const Shell::ListeningPorts::Port& port)
{
    return {port.number, port.pid, port.program, port.service, port.isOwnedByUser, port.reach};
}

} // namespace Features::Ports
