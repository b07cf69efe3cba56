#include "Features/NetworkInspector/NetworkInspectorSettings.h"

#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/SettingsRules.h"

namespace Features::NetworkInspector {

Core::SettingRule<Core::ProxyConfiguration> NetworkInspectorSettings::configurationRule()
{
    return Core::Rules::record<Core::ProxyConfiguration>(Core::JsonRecords::decode<Core::ProxyConfiguration>,
                                                         Core::JsonRecords::encode<Core::ProxyConfiguration>);
}

Core::SettingRule<std::optional<Core::SavedSystemProxy>> NetworkInspectorSettings::savedSystemProxyRule()
{
    using Saved = std::optional<Core::SavedSystemProxy>;
    return {[](const Core::SettingsRules& rules, const QString& key, const Saved& fallback) {
                return rules.record<Saved>(key, key, fallback, [](const QByteArray& bytes) -> std::optional<Saved> {
                    const auto decoded = Core::JsonRecords::decode<Core::SavedSystemProxy>(bytes);
                    return decoded ? std::optional<Saved>(decoded) : std::nullopt;
                });
            },
            [](Core::SettingsRules& rules, const QString& key, const Saved& value) {
                if (value)
                    rules.setData(key, Core::JsonRecords::encode(*value));
                else
                    rules.store().removeObject(key);
            }};
}

QList<Core::SettingDeclaration> NetworkInspectorSettings::declarations()
{
    return {configuration.declaration(), savedSystemProxy.declaration()};
}

} // namespace Features::NetworkInspector
