#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace Platform {

QByteArray SocketEndpoint::addressFrom(const QString& text)
{
    // The C library would read only the text before it.
    if (text.contains(QChar(0)))
        return {};
    const QByteArray latin = text.toLatin1();
    in6_addr six{};
    if (inet_pton(AF_INET6, latin.constData(), &six) == 1)
        return QByteArray(reinterpret_cast<const char*>(&six), sizeof six);
    in_addr four{};
    if (inet_pton(AF_INET, latin.constData(), &four) == 1)
        return QByteArray(reinterpret_cast<const char*>(&four), sizeof four);
    return {};
}

bool SocketEndpoint::isLoopback(const QByteArray& address)
{
    if (address.size() == 4)
        return quint8(address.at(0)) == 127;
    static const QByteArray six = QByteArray(15, '\0') + '\1';
    static const QByteArray mappedFour = QByteArray(10, '\0') + QByteArray(2, '\xff') + '\x7f';
    return address.size() == 16 && (address == six || address.startsWith(mappedFour));
}

QString SocketEndpoint::addressText() const
{
    char text[INET6_ADDRSTRLEN] = {};
    const int family = address.size() == 16 ? AF_INET6 : address.size() == 4 ? AF_INET : AF_UNSPEC;
    if (family == AF_UNSPEC || !inet_ntop(family, address.constData(), text, sizeof text))
        return {};
    return QString::fromLatin1(text);
}

} // namespace Platform
