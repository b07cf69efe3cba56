#include "Features/Ports/ListeningPort.h"

#include <ostream>

namespace Features::Ports {

void PrintTo(const ListeningPort& port, std::ostream* out)
{
    *out << '{' << port.port << " pid " << port.pid << ' ' << port.processName.toStdString() << " ("
         << port.service.value_or(QStringLiteral("no service")).toStdString() << ")"
         << (port.isOwnedByUser ? " ours" : " another user's") << ", "
         << (!port.reach ? "no reach" : *port.reach == ListeningPort::Reach::local ? "local" : "network") << '}';
}

} // namespace Features::Ports
