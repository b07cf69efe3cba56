#include "Platform/Network/Sockets/SocketTable.h"

namespace Platform {

std::optional<QList<SocketTable::Entry>> SocketTable::listening()
{
    return onlyListening(entries());
}

std::optional<QList<SocketTable::Entry>> SocketTable::onlyListening(std::optional<QList<Entry>> entries)
{
    if (entries)
        entries->removeIf([](const Entry& entry) { return entry.state != listeningState; });
    return entries;
}

} // namespace Platform
