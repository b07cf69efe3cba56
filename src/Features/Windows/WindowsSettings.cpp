#include "Features/Windows/WindowsSettings.h"

#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Rules.h"
#include "Core/Settings/SettingsRules.h"

namespace Features::Windows {

namespace {

// Where stored layouts that did not decode are kept before a save replaces
// them; later ones get "-2", "-3", ...
const QString unreadableLayoutsKey = QStringLiteral("windows.layouts.unreadable");

void keepUnreadableLayouts(Core::SettingsRules& rules, const QString& key)
{
    const auto stored = rules.object(key);
    if (!stored)
        return;
    const auto bytes = stored->toData();
    if (bytes && Core::JsonRecords::decodeList<WindowLayout>(*bytes))
        return;
    QString sideKey = unreadableLayoutsKey;
    for (int number = 2; rules.object(sideKey); ++number)
        sideKey = unreadableLayoutsKey + QLatin1Char('-') + QString::number(number);
    rules.store().setObject(sideKey, *stored);
}

Core::SettingRule<QList<WindowLayout>> layoutsRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QList<WindowLayout>& fallback) {
                return rules.record<QList<WindowLayout>>(key, key, fallback,
                                                         Core::JsonRecords::decodeList<WindowLayout>);
            },
            [](Core::SettingsRules& rules, const QString& key, const QList<WindowLayout>& layouts) {
                keepUnreadableLayouts(rules, key);
                rules.setData(key, Core::JsonRecords::encodeList(layouts.first(
                                       std::min(layouts.size(), WindowsSettings::layoutLimit))));
            }};
}

} // namespace

const Core::Setting<QList<WindowLayout>> WindowsSettings::layouts{QStringLiteral("windows.layouts"), {},
                                                                  layoutsRule()};

const Core::Setting<bool> WindowsSettings::quitOnCloseEnabled{QStringLiteral("quitOnClose.enabled"), false,
                                                              Core::Rules::switchValue()};
const Core::Setting<QString> WindowsSettings::quitOnCloseMode{QStringLiteral("quitOnClose.mode"), QStringLiteral("only"),
                                                              Core::Rules::text()};
const Core::Setting<QStringList> WindowsSettings::quitOnCloseApps{QStringLiteral("quitOnClose.apps"), {},
                                                                  Core::Rules::texts()};

QList<Core::SettingDeclaration> WindowsSettings::declarations()
{
    return {layouts.declaration(), quitOnCloseEnabled.declaration(), quitOnCloseMode.declaration(),
            quitOnCloseApps.declaration()};
}

} // namespace Features::Windows
