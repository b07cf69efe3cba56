#include "Platform/Network/Interfaces/LinuxNetworkRoutes.h"

#include "Base/Files/SmallFile.h"
#include "Platform/Network/Interfaces/RouteTable.h"


namespace Platform::Linux {

namespace {

// The route tables are a few lines; a cap keeps a strange file from being read whole.
QByteArray routeFileContents(const QString& path)
{
    return Base::SmallFile::read(path, 1 << 20).value_or(QByteArray());
}

} // namespace

LinuxNetworkRoutes::LinuxNetworkRoutes(QString procNetFolder) : m_folder(std::move(procNetFolder)) {}

std::optional<DefaultRoute> LinuxNetworkRoutes::defaultRoute()
{
    if (auto route = RouteTable::ipv4Default(routeFileContents(m_folder + QStringLiteral("/route"))))
        return route;
    return RouteTable::ipv6Default(routeFileContents(m_folder + QStringLiteral("/ipv6_route")));
}

} // namespace Platform::Linux
