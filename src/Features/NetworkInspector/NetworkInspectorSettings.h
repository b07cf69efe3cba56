#pragma once

#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Settings/Rules.h"

#include <QList>

#include <optional>

namespace Features::NetworkInspector {

// The network inspector's keys over the one settings store.
class NetworkInspectorSettings {
    // Read as a whole: absent, not JSON, a member missing or of the wrong
    // kind, or a port past 65535 all read the defaults. Nothing is clamped.
    static Core::SettingRule<Core::ProxyConfiguration> configurationRule();
    // A record that does not decode reads as none; none removes the key.
    static Core::SettingRule<std::optional<Core::SavedSystemProxy>> savedSystemProxyRule();

public:
    // The proxy's port and its two capture limits: 8888, 500 exchanges and
    // 131072 body bytes unless stored.
    static inline const Core::Setting<Core::ProxyConfiguration> configuration{
        QStringLiteral("networkInspector.configuration"), Core::ProxyConfiguration(), configurationRule()};

    // The desktop's proxy as it was before the inspector pointed it at
    // itself: present while a change is waiting to be put back.
    static inline const Core::Setting<std::optional<Core::SavedSystemProxy>> savedSystemProxy{
        QStringLiteral("networkInspector.savedSystemProxy"), std::nullopt, savedSystemProxyRule()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::NetworkInspector
