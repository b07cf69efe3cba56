#include "Features/Environment/LocalServiceLook.h"

namespace Features::Environment {

namespace {

using Kind = LocalService::Management::Kind;
using Command = BrewServicesReader::Command;

} // namespace

LocalServiceLook::LocalServiceLook(const LocalService& local, const std::optional<QString>& busyServiceID)
    : service(local)
    , busy(busyServiceID == local.id)
    , anyBusy(busyServiceID.has_value())
{
}

QString LocalServiceLook::detail() const
{
    if (service.listeningPort)
        return u':' + QString::number(*service.listeningPort);
    return isRunning() ? QStringLiteral("Running") : QStringLiteral("Stopped");
}

LocalServiceLook::Control LocalServiceLook::control() const
{
    if (busy)
        return Control::spinner;
    if (service.management.kind != Kind::homebrew)
        return Control::none;
    return isRunning() ? Control::stop : Control::start;
}

QString LocalServiceLook::help() const
{
    switch (service.management.kind) {
    case Kind::homebrew: return QString();
    case Kind::homebrewAsRoot: return QStringLiteral("Started as root, so only an administrator can change it");
    case Kind::unknown: return QStringLiteral("Not started by Homebrew, so Tessary will not stop it");
    }
    return QString();
}

QList<LocalServiceLook::MenuEntry> LocalServiceLook::menu() const
{
    if (service.management.kind != Kind::homebrew)
        return {{std::nullopt, help()}};
    if (!isRunning())
        return {{Command::start, QStringLiteral("Start")}};
    return {{Command::stop, QStringLiteral("Stop")}, {Command::restart, QStringLiteral("Restart")}};
}

QList<LocalService> LocalServiceLook::listed(const QList<LocalService>& services)
{
    QList<LocalService> listed;
    for (const LocalService& service : services) {
        if (service.status != LocalService::Status::notInstalled)
            listed.append(service);
    }
    return listed;
}

QString LocalServiceLook::emptyText(const QList<LocalService>& services, bool reading)
{
    if (services.isEmpty() && reading)
        return QStringLiteral("Reading…");
    return QStringLiteral("No PostgreSQL, MySQL, Redis or the like found");
}

} // namespace Features::Environment
