#pragma once

#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Features/NetworkInspector/Proxy/ProxyEnvironmentFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace Core {
class SettingsRules;
}

namespace Platform {
class DesktopProxy;
}

namespace Features::NetworkInspector {

// Points the desktop's web and secure web proxies at the inspector and puts
// them back as they were. The settings from before the first change are
// saved, and flushed, before anything changes, so that a run that ends
// abnormally is repaired by the next launch. Blocking; one thread at a time.
class SystemProxy {
public:
    static inline const QString here = QStringLiteral("127.0.0.1");

    // Where the web proxy points.
    struct Pointing {
        enum class Kind { here, configuredButOff, elsewhere, notConfigured };
        Kind kind = Kind::notConfigured;
        QString elsewhere; // "server:port"
        bool operator==(const Pointing&) const = default;
    };
    struct ApplyOutcome {
        enum class Kind { applied, failed, refused };
        Kind kind = Kind::applied;
        QString sentence; // refused: why, for the person
        bool operator==(const ApplyOutcome&) const = default;
    };

    // `desktop` is asked for on the thread that uses this object.
    SystemProxy(std::function<Platform::DesktopProxy&()> desktop, Core::SettingsRules& settings,
                ProxyEnvironmentFile environmentFile);

    bool hasUnrestoredChange() const;
    std::optional<Core::SavedSystemProxy> saved() const;
    // The settings acted on: the desktop's.
    QString primaryService();
    Pointing pointing(quint16 port, const std::optional<QString>& service);
    // Whether either proxy still names 127.0.0.1 and `port`, on or off; none when unreadable.
    std::optional<bool> pointsHere(quint16 port, const QString& service);
    ApplyOutcome apply(quint16 port, const QString& service);
    // True when the saved settings are back and the record is gone.
    bool restore();
    // The record and the environment file go; the settings stay as they are.
    void forget();

    // What the launch after an unclean exit found and did.
    enum class Repair { nothingSaved, unreadable, restored, notRestored, changedByHand };
    // Puts the saved settings back when they still point at `port`; forgets
    // them when the person has changed the settings since; keeps them when
    // the settings cannot be read.
    Repair repairAfterUncleanExit(quint16 port);

private:
    struct DesktopReading;
    std::optional<DesktopReading> read(const QString& service);

    std::function<Platform::DesktopProxy&()> m_desktop;
    Core::SettingsRules& m_settings;
    ProxyEnvironmentFile m_environmentFile;
};

} // namespace Features::NetworkInspector
