#include "BusValues.h"
#include "FuzzTarget.h"

#include "Features/QuickActions/DesktopSwitches.h"
#include "Platform/Desktop/BusXfconfSettings.h"

// xfconf's answers to GetProperty ([answer] Value) as the quick actions
// read them: a theme name and its counterpart, an icon style; and its
// PropertyChanged signal ([changed] Channel, Property, Value).
TESSARY_FUZZ_TARGET(XfconfValues)
{
    const auto groups = busGroups(fuzzBytes(data, size));
    const QVariantMap changed = groups.value(QStringLiteral("changed"));
    if (!changed.isEmpty()) {
        const auto change = Platform::Linux::BusXfconfSettings::changeIn(
            {changed.value(QStringLiteral("Channel")), changed.value(QStringLiteral("Property")),
             changed.value(QStringLiteral("Value"))});
        if (change && change->value)
            (void)change->value->toString();
    }
    const QVariantMap answer = groups.value(QStringLiteral("answer"));
    const auto value = Platform::Linux::BusXfconfSettings::valueOf(answer.value(QStringLiteral("Value")));
    if (!value)
        return 0;
    using Switches = Features::QuickActions::DesktopSwitches;
    const QString theme = value->toString();
    const auto counterpart = Switches::counterpartTheme(theme, [](const QString& name) { return !name.isEmpty(); });
    if (counterpart && Switches::isDarkTheme(*counterpart) == Switches::isDarkTheme(theme))
        __builtin_trap();
    (void)value->toInt();
    return 0;
}
