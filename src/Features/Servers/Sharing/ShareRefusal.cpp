#include "Features/Servers/Sharing/ShareRefusal.h"

namespace Features::Servers {

std::optional<QString> ShareRefusal::message() const
{
    switch (kind) {
    case Kind::alreadyShared: return QStringLiteral("Port %1 is already shared.").arg(port);
    case Kind::outOfRange: return QStringLiteral("A port is a number from 1 to 65535.");
    case Kind::tooMany: return QStringLiteral("Three ports can be shared at once. Stop one first.");
    case Kind::declined: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Features::Servers
