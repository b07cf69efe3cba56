#include "Features/Displays/DisplayLevels.h"

#include <algorithm>
#include <cmath>

namespace Features::Displays {

int DisplayLevels::ddcValue(double level, std::optional<int> maximum)
{
    return int(std::lround(maximum.value_or(100) * std::clamp(level, 0.0, 1.0)));
}

double DisplayLevels::gammaCeiling(double level)
{
    return double(float(0.3 + 0.7 * std::clamp(level, 0.0, 1.0)));
}

double DisplayLevels::stepped(double level, double step, bool up)
{
    const double s = std::clamp(step, 0.01, 0.5);
    const double next = up ? (std::floor(level / s + 0.000001) + 1) * s : (std::ceil(level / s - 0.000001) - 1) * s;
    return std::max(std::min(next, 1.0), s);
}

void DisplayLevels::sortForShowing(QList<Display>& displays)
{
    std::stable_sort(displays.begin(), displays.end(), [](const Display& a, const Display& b) {
        if (a.isBuiltIn != b.isBuiltIn)
            return a.isBuiltIn;
        return QString::localeAwareCompare(a.name.toCaseFolded(), b.name.toCaseFolded()) < 0;
    });
}

std::optional<Display> DisplayLevels::underPointer(const QList<Display>& displays, std::optional<uint32_t> pointerOn)
{
    if (displays.isEmpty())
        return std::nullopt;
    for (const Display& display : displays)
        if (pointerOn && display.id == *pointerOn)
            return display;
    return displays.first();
}

std::optional<Display> DisplayLevels::adjustable(const QList<Display>& displays)
{
    std::optional<Display> chosen;
    for (const Display& display : displays) {
        const bool hardware =
            display.control == Display::Control::builtIn || display.control == Display::Control::ddc;
        if (!hardware || !display.brightness)
            continue;
        if (display.isBuiltIn)
            return display;
        if (!chosen)
            chosen = display;
    }
    return chosen;
}

QString DisplayLevels::name(bool isBuiltIn, const QString& edidName)
{
    if (isBuiltIn)
        return QStringLiteral("Built-in display");
    return edidName.isEmpty() ? QStringLiteral("External display") : edidName;
}

} // namespace Features::Displays
