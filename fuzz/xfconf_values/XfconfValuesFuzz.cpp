#include "BusValues.h"
#include "FuzzTarget.h"

#include "Features/QuickActions/DesktopSwitches.h"
#include "Platform/Desktop/BusXfconfSettings.h"

// xfconf's answers to GetProperty ([answer] Value) as the quick actions
// read them: a theme name and its counterpart, an icon style.
TESSARY_FUZZ_TARGET(XfconfValues)
{
    const QVariantMap answer = busGroups(fuzzBytes(data, size)).value(QStringLiteral("answer"));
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
