#include "Features/NetworkInspector/NetworkInspectorSettings.h"

#include "Core/Settings/JsonRecords.h"

namespace Features::NetworkInspector {

Core::SettingRule<Core::ProxyConfiguration> NetworkInspectorSettings::configurationRule()
{
    return Core::Rules::record<Core::ProxyConfiguration>(Core::JsonRecords::decode<Core::ProxyConfiguration>,
                                                         Core::JsonRecords::encode<Core::ProxyConfiguration>);
}

QList<Core::SettingDeclaration> NetworkInspectorSettings::declarations()
{
    return {configuration.declaration()};
}

} // namespace Features::NetworkInspector
