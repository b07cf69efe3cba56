#include "Features/Alerts/AlertSettingsRows.h"

#include <algorithm>
#include <cmath>

namespace Features::Alerts {

const QString AlertSettingsRows::warning =
    QStringLiteral("No notification service is running on this desktop. Alerts are still worked out and logged, but "
                   "nothing appears on screen.");
const QString AlertSettingsRows::footer =
    QStringLiteral("Each alert is said once per crossing and then stays quiet until the value has recovered well "
                   "clear of the threshold, so one hovering on the line does not produce a stream of them. The "
                   "desktop's notification service is first asked when Tessary has something to say, or when you "
                   "send a test.");
const QString AlertSettingsRows::notMeasured = QStringLiteral("Not being measured right now");
const QString AlertSettingsRows::noBattery = QStringLiteral("No battery in this computer");
const QString AlertSettingsRows::noSensors = QStringLiteral("This computer reports no sensors");

std::optional<AlertSettingsRows::Range> AlertSettingsRows::range(const QString& id)
{
    static const QList<std::pair<QString, Range>> table{
        {QStringLiteral("battery.low"), {5, 50}},
        {QStringLiteral("disk.free"), {3, 30}},
        {QStringLiteral("cpu.high"), {50, 99}},
        {QStringLiteral("temperature.high"), {70, 105}},
        {QStringLiteral("bluetooth.low"), {5, 50}},
    };
    for (const auto& [each, range] : table) {
        if (each == id)
            return range;
    }
    return std::nullopt;
}

const QList<double>& AlertSettingsRows::durations()
{
    static const QList<double> seconds{60, 300, 600};
    return seconds;
}

QString AlertSettingsRows::status(const QHash<QString, double>& lastReported, const Core::Threshold& threshold,
                                  const std::optional<QString>& absence)
{
    const auto found = lastReported.constFind(threshold.id);
    if (found == lastReported.cend())
        return absence.value_or(notMeasured);
    return QStringLiteral("Now ") + Core::Threshold::format(threshold.unit, *found);
}

double AlertSettingsRows::sliderValue(const Range& range, double value)
{
    if (!std::isfinite(value))
        return range.lower;
    return std::clamp(std::round(value), range.lower, range.upper);
}

} // namespace Features::Alerts
