#include "Features/SystemMonitor/Section/PercentText.h"

#include <cmath>

namespace Features::SystemMonitor {

QString PercentText::of(double fraction)
{
    const double percent = std::round(fraction * 100);
    if (!std::isfinite(percent))
        return dash();
    // Adding zero turns a rounded -0 into 0.
    return QString::number(percent + 0.0, 'f', 0) + u'%';
}

QString PercentText::orDash(std::optional<double> fraction)
{
    return fraction ? of(*fraction) : dash();
}

QString PercentText::dash()
{
    return QStringLiteral("\u2014");
}

} // namespace Features::SystemMonitor
