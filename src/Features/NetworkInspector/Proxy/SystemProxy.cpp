#include "Features/NetworkInspector/Proxy/SystemProxy.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NetworkInspector/NetworkInspectorSettings.h"
#include "Platform/Network/Proxy/DesktopProxy.h"

namespace Features::NetworkInspector {

struct SystemProxy::DesktopReading {
    Platform::DesktopProxy::Reading reading;
};

namespace {

Platform::DesktopProxy::Reading readingOf(const Core::SavedSystemProxy& saved)
{
    return {{saved.webEnabled, saved.webServer, saved.webPort, false},
            {saved.secureEnabled, saved.secureServer, saved.securePort, false},
            saved.desktop.value_or(QString())};
}

bool namesHere(const Platform::DesktopProxy::Kind& kind, quint16 port)
{
    return kind.server == SystemProxy::here && kind.port == port;
}

} // namespace

SystemProxy::SystemProxy(std::function<Platform::DesktopProxy&()> desktop, Core::SettingsRules& settings,
                         ProxyEnvironmentFile environmentFile)
    : m_desktop(std::move(desktop)), m_settings(settings), m_environmentFile(std::move(environmentFile))
{
}

std::optional<Core::SavedSystemProxy> SystemProxy::saved() const
{
    return m_settings.read(NetworkInspectorSettings::savedSystemProxy);
}

bool SystemProxy::hasUnrestoredChange() const
{
    return saved().has_value();
}

QString SystemProxy::primaryService()
{
    return m_desktop().service();
}

// Only this desktop's settings can be read: a record from another desktop waits for it.
std::optional<SystemProxy::DesktopReading> SystemProxy::read(const QString& service)
{
    Platform::DesktopProxy& desktop = m_desktop();
    if (service != desktop.service())
        return std::nullopt;
    const std::optional<Platform::DesktopProxy::Reading> reading = desktop.read();
    return reading ? std::optional(DesktopReading{*reading}) : std::nullopt;
}

SystemProxy::Pointing SystemProxy::pointing(quint16 port, const std::optional<QString>& service)
{
    const std::optional<DesktopReading> read = service ? this->read(*service) : std::nullopt;
    if (!read)
        return {};
    const Platform::DesktopProxy::Kind& web = read->reading.web;
    if (namesHere(web, port))
        return {web.enabled ? Pointing::Kind::here : Pointing::Kind::configuredButOff, {}};
    if (!web.server.isEmpty() && web.enabled)
        return {Pointing::Kind::elsewhere, web.server + u':' + QString::number(web.port)};
    return {};
}

std::optional<bool> SystemProxy::pointsHere(quint16 port, const QString& service)
{
    const std::optional<DesktopReading> read = this->read(service);
    if (!read)
        return std::nullopt;
    return namesHere(read->reading.web, port) || namesHere(read->reading.secure, port);
}

SystemProxy::ApplyOutcome SystemProxy::apply(quint16 port, const QString& service)
{
    const std::optional<Core::SavedSystemProxy> earlier = saved();
    if (earlier && earlier->service != service)
        return {ApplyOutcome::Kind::refused,
                QStringLiteral("Tessary still has %1 pointed at itself. Put that back first, then this one.")
                    .arg(earlier->service)};
    if (!earlier) {
        // A reading that failed must not be saved as "off": putting that back would lose the person's proxy.
        const std::optional<DesktopReading> read = this->read(service);
        if (!read)
            return {ApplyOutcome::Kind::refused,
                    QStringLiteral("Tessary could not read this desktop's proxy settings, so it changed nothing.")};
        const Platform::DesktopProxy::Reading& before = read->reading;
        if (before.web.authenticated || before.secure.authenticated)
            return {ApplyOutcome::Kind::refused,
                    QStringLiteral("This network's proxy uses a password, which Tessary cannot put back exactly. "
                                   "Point the proxy at Tessary in the desktop's settings instead.")};
        m_settings.write(NetworkInspectorSettings::savedSystemProxy,
                         std::optional(Core::SavedSystemProxy{service, before.web.enabled, before.web.server,
                                                              before.web.port, before.secure.enabled,
                                                              before.secure.server, before.secure.port, before.desktop}));
        m_settings.store().flush();
    }
    const bool pointed = m_desktop().point(here, port);
    const bool written = m_environmentFile.write(port);
    Base::Log::network().notice("System proxy pointed at Tessary on {}", Base::pub(service));
    return {pointed && written ? ApplyOutcome::Kind::applied : ApplyOutcome::Kind::failed, {}};
}

bool SystemProxy::restore()
{
    const std::optional<Core::SavedSystemProxy> record = saved();
    if (!record)
        return false;
    Platform::DesktopProxy& desktop = m_desktop();
    if (record->service != desktop.service() || !desktop.put(readingOf(*record))) {
        Base::Log::network().error("System proxy could not be restored on {}; keeping the saved settings",
                                   Base::pub(record->service));
        return false;
    }
    forget();
    Base::Log::network().notice("System proxy restored on {}", Base::pub(record->service));
    return true;
}

SystemProxy::Repair SystemProxy::repairAfterUncleanExit(quint16 port)
{
    const std::optional<Core::SavedSystemProxy> record = saved();
    if (!record)
        return Repair::nothingSaved;
    const std::optional<bool> stillHere = pointsHere(port, record->service);
    if (!stillHere) {
        Base::Log::network().error("System proxy could not be read after an unclean exit; the saved settings are kept");
        return Repair::unreadable;
    }
    if (!*stillHere) {
        forget();
        Base::Log::network().notice("System proxy was already changed by hand; nothing restored");
        return Repair::changedByHand;
    }
    const bool restored = restore();
    Base::Log::network().notice("System proxy {} after an unclean exit",
                                Base::pub(QString::fromLatin1(restored ? "restored" : "could not be restored")));
    return restored ? Repair::restored : Repair::notRestored;
}

void SystemProxy::forget()
{
    m_settings.write(NetworkInspectorSettings::savedSystemProxy, std::optional<Core::SavedSystemProxy>());
    m_settings.store().flush();
    m_environmentFile.remove();
}

} // namespace Features::NetworkInspector
