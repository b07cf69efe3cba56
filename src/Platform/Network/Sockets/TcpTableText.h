#pragma once

#include "Platform/Network/Sockets/SocketTable.h"

#include <QByteArrayView>
#include <QList>

namespace Platform {

// The kernel's text tables of TCP sockets, /proc/net/tcp and tcp6: a heading
// line, then one socket a line with its addresses in hexadecimal as the
// machine holds them. Lines that do not read are skipped.
class TcpTableText {
public:
    static QList<SocketTable::Entry> parse(QByteArrayView text);
};

} // namespace Platform
