#include "Features/Alerts/AlertsSettings.h"

#include "Core/Settings/JsonRecords.h"

namespace Features::Alerts {

Core::SettingRule<QList<Core::Threshold>> AlertsSettings::thresholdsRule()
{
    return Core::Rules::record<QList<Core::Threshold>>(
        [](const QByteArray& bytes) -> std::optional<QList<Core::Threshold>> {
            const auto stored = Core::JsonRecords::decodeList<Core::Threshold>(bytes);
            return stored ? std::optional(Core::Threshold::laidOverDefaults(*stored)) : std::nullopt;
        },
        Core::JsonRecords::encodeList<Core::Threshold>);
}

QList<Core::SettingDeclaration> AlertsSettings::declarations()
{
    return {thresholds.declaration()};
}

} // namespace Features::Alerts
