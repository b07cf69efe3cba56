#pragma once

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::MenuBar {

// The readouts' keys over the one settings store.
class MenuBarSettings {
public:
    // The readouts shown, in their order; names of no module are dropped.
    static inline const Core::Setting<QList<Core::MenuBarModule>> modules{
        QStringLiteral("menuBar.modules"), {}, Core::Rules::namedCases<Core::MenuBarModule>()};
    // The order every module is listed in, each once: what is stored first,
    // then the rest in their own order.
    static const Core::Setting<QList<Core::MenuBarModule>> order;
    static inline const Core::Setting<Core::MenuBarMemoryStyle> memoryStyle{
        QStringLiteral("menuBar.memoryStyle"), Core::MenuBarMemoryStyle::percent,
        Core::Rules::namedCase<Core::MenuBarMemoryStyle>()};
    static inline const Core::Setting<Core::MenuBarNetworkStyle> networkStyle{
        QStringLiteral("menuBar.networkStyle"), Core::MenuBarNetworkStyle::both,
        Core::Rules::namedCase<Core::MenuBarNetworkStyle>()};
    static inline const Core::Setting<Core::MenuBarDiskStyle> diskStyle{
        QStringLiteral("menuBar.diskStyle"), Core::MenuBarDiskStyle::usedPercent,
        Core::Rules::namedCase<Core::MenuBarDiskStyle>()};
    // The accessory whose battery is shown; empty: the one lowest on charge.
    static inline const Core::Setting<QString> peripheral{QStringLiteral("menuBar.peripheral"), {},
                                                          Core::Rules::text()};
    static inline const Core::Setting<bool> showsGraphs{QStringLiteral("menuBar.showsGraphs"), false,
                                                        Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations();

    // The three styles and the accessory together.
    static Core::MenuBarOptions options(const Core::SettingsRules& rules);
    static void setOptions(Core::SettingsRules& rules, const Core::MenuBarOptions& options);
};

} // namespace Features::MenuBar
