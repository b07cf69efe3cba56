#include "Features/MenuBar/MenuBarSettings.h"

namespace Features::MenuBar {

const Core::Setting<QList<Core::MenuBarModule>> MenuBarSettings::order{
    QStringLiteral("menuBar.order"),
    Core::allCases<Core::MenuBarModule>(),
    {[](const Core::SettingsRules& rules, const QString& key, const QList<Core::MenuBarModule>&) {
         return Core::reconciledOrder(rules.namedCases<Core::MenuBarModule>(key));
     },
     [](Core::SettingsRules& rules, const QString& key, const QList<Core::MenuBarModule>& value) {
         rules.setNamedCases(key, value);
     }},
};

QList<Core::SettingDeclaration> MenuBarSettings::declarations()
{
    return {modules.declaration(),     order.declaration(),      memoryStyle.declaration(),
            networkStyle.declaration(), diskStyle.declaration(), peripheral.declaration(),
            showsGraphs.declaration()};
}

Core::MenuBarOptions MenuBarSettings::options(const Core::SettingsRules& rules)
{
    Core::MenuBarOptions options{rules.read(memoryStyle), rules.read(networkStyle), rules.read(diskStyle), std::nullopt};
    if (const QString accessory = rules.read(peripheral); !accessory.isEmpty())
        options.peripheralID = accessory;
    return options;
}

void MenuBarSettings::setOptions(Core::SettingsRules& rules, const Core::MenuBarOptions& options)
{
    rules.write(memoryStyle, options.memory);
    rules.write(networkStyle, options.network);
    rules.write(diskStyle, options.disk);
    if (options.peripheralID)
        rules.write(peripheral, *options.peripheralID);
    else
        rules.remove(peripheral);
}

} // namespace Features::MenuBar
