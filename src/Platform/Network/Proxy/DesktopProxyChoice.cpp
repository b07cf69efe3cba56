#include "Platform/Network/Proxy/DesktopProxyChoice.h"

#include "Platform/Desktop/DesktopSettings.h"
#include "Platform/Network/Proxy/EnvironmentDesktopProxy.h"
#include "Platform/Network/Proxy/GnomeDesktopProxy.h"
#include "Platform/Network/Proxy/KdeDesktopProxy.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Linux {

namespace {

// The GNOME proxy keeps the settings object it reads through.
class OwningGnomeDesktopProxy : public GnomeDesktopProxy {
public:
    explicit OwningGnomeDesktopProxy(std::unique_ptr<DesktopSettings> settings)
        : GnomeDesktopProxy(*settings), m_settings(std::move(settings))
    {
    }

private:
    std::unique_ptr<DesktopSettings> m_settings;
};

} // namespace

std::unique_ptr<DesktopProxy> DesktopProxyChoice::make(const QString& currentDesktop, const SystemCommands& commands,
                                                       std::unique_ptr<DesktopSettings> settings)
{
    if (currentDesktop.split(u':').contains(QStringLiteral("KDE"), Qt::CaseInsensitive))
        return std::make_unique<KdeDesktopProxy>(KdeDesktopProxy::Tools{commands.path(SystemCommand::kreadconfig5),
                                                                        commands.path(SystemCommand::kwriteconfig5),
                                                                        commands.path(SystemCommand::dbusSend)});
    if (settings && settings->read(GnomeDesktopProxy::schema, QStringLiteral("mode")))
        return std::make_unique<OwningGnomeDesktopProxy>(std::move(settings));
    return std::make_unique<EnvironmentDesktopProxy>();
}

} // namespace Platform::Linux
