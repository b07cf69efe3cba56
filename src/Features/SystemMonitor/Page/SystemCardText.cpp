#include "Features/SystemMonitor/Page/SystemCardText.h"

#include "Features/SystemMonitor/Section/PercentText.h"

#include <cmath>
#include <limits>

namespace Features::SystemMonitor {

namespace {

// Out-of-range or not-a-number values are clamped before they become integers.
long long clampedRound(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.0e18;
    if (value > limit)
        return static_cast<long long>(limit);
    if (value < -limit)
        return -static_cast<long long>(limit);
    return std::llround(value);
}

std::pair<QString, QString> splitCardTextAt(const QString& text, qsizetype space)
{
    if (space < 0)
        return {text, QString()};
    return {text.left(space), text.mid(space + 1)};
}

} // namespace

long long SystemCardText::percent(double fraction)
{
    return clampedRound(fraction * 100);
}

QString SystemCardText::percentText(double fraction)
{
    return PercentText::of(fraction);
}

QString SystemCardText::wholeNumber(double value)
{
    return QString::number(clampedRound(value));
}

std::pair<QString, QString> SystemCardText::splitAtLastSpace(const QString& text)
{
    return splitCardTextAt(text, text.lastIndexOf(QLatin1Char(' ')));
}

std::pair<QString, QString> SystemCardText::splitAtFirstSpace(const QString& text)
{
    return splitCardTextAt(text, text.indexOf(QLatin1Char(' ')));
}

QString SystemCardText::dash()
{
    return PercentText::dash();
}

} // namespace Features::SystemMonitor
