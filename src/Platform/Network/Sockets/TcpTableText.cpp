#include "Platform/Network/Sockets/TcpTableText.h"

#include "Base/Text/TextScan.h"

#include <cstring>

namespace Platform {

namespace {

std::optional<quint64> decimalNumber(QByteArrayView text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// "0100007F:1F90": the address as words of 32 bits, each printed as this
// machine holds it, and the port.
std::optional<SocketEndpoint> tableEndpoint(QByteArrayView text)
{
    const qsizetype colon = text.indexOf(':');
    if (colon != 8 && colon != 32)
        return std::nullopt;
    const std::optional<quint64> port = Base::TextScan::hexNumber(text.sliced(colon + 1));
    if (!port || *port > 0xffff)
        return std::nullopt;
    QByteArray address(colon / 2, Qt::Uninitialized);
    for (qsizetype word = 0; word < colon / 8; ++word) {
        const std::optional<quint64> value = Base::TextScan::hexNumber(text.sliced(word * 8, 8));
        if (!value)
            return std::nullopt;
        const quint32 held = quint32(*value);
        std::memcpy(address.data() + word * 4, &held, 4);
    }
    return SocketEndpoint{address, quint16(*port)};
}

} // namespace

QList<SocketTable::Entry> TcpTableText::parse(QByteArrayView text)
{
    QList<SocketTable::Entry> entries;
    bool heading = true;
    Base::TextScan::eachLine(text, [&](QByteArrayView line) {
        if (std::exchange(heading, false))
            return true;
        const Base::TextScan::Words words = Base::TextScan::words(line);
        const auto local = tableEndpoint(Base::TextScan::wordAt(words, 1));
        const auto remote = tableEndpoint(Base::TextScan::wordAt(words, 2));
        const auto state = Base::TextScan::hexNumber(Base::TextScan::wordAt(words, 3));
        const auto user = decimalNumber(Base::TextScan::wordAt(words, 7));
        const auto inode = decimalNumber(Base::TextScan::wordAt(words, 9));
        if (local && remote && state && *state <= 0xff && user && *user <= 0xffffffffu && inode)
            entries.append({*local, *remote, int(*state), quint32(*user), *inode});
        return true;
    });
    return entries;
}

} // namespace Platform
