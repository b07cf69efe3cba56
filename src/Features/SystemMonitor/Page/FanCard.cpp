#include "Features/SystemMonitor/Page/FanCard.h"

#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <algorithm>
#include <cmath>

namespace Features::SystemMonitor {

namespace {

bool isKnownSpeed(const std::optional<double>& speed)
{
    return speed && std::isfinite(*speed);
}

// The fraction dropped, as the range caption writes its ends.
QString truncatedRPM(double value)
{
    return QString::number(std::trunc(value), 'f', 0);
}

void addNoFanContent(SystemCardFace& face, const FanCard::Readings& readings)
{
    const auto absence = [&face](const QString& caption) {
        face.figure = SystemCardFace::Figure{QStringLiteral("None"), QString(), SystemCardFace::absenceFigureSize};
        face.captions.emplaceBack(caption);
    };
    if (readings.isRunning && readings.isAvailable)
        return absence(QStringLiteral("This computer has no fans."));
    if (readings.sensorsEnabled && readings.reportsNoSensors)
        return absence(QStringLiteral("This computer reports no sensors."));
    face.figure = SystemCardFace::Figure{SystemCardText::dash(), QString()};
    face.captions.emplaceBack(readings.sensorsEnabled ? QStringLiteral("Reading sensors")
                                                  : QStringLiteral("Sensors are off in Settings"));
}

} // namespace

std::optional<Core::FanReading> FanCard::fastest(const QList<Core::FanReading>& fans)
{
    std::optional<Core::FanReading> found;
    const auto speedOf = [](const Core::FanReading& fan) { return isKnownSpeed(fan.currentRPM) ? *fan.currentRPM : -1.0; };
    for (const Core::FanReading& fan : fans) {
        if (!found || speedOf(fan) > speedOf(*found))
            found = fan;
    }
    return found;
}

double FanCard::barFraction(const Core::FanReading& fan)
{
    if (!isKnownSpeed(fan.currentRPM) || !isKnownSpeed(fan.minimumRPM) || !isKnownSpeed(fan.maximumRPM))
        return 0;
    if (!(*fan.minimumRPM < *fan.maximumRPM))
        return 0;
    return std::clamp((*fan.currentRPM - *fan.minimumRPM) / (*fan.maximumRPM - *fan.minimumRPM), 0.0, 1.0);
}

SystemCardFace FanCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = readings.fans.size() < 2 ? QStringLiteral("Fan") : QStringLiteral("Fans");
    face.symbol = QStringLiteral("fan");
    const std::optional<Core::FanReading> fan = fastest(readings.fans);
    if (!fan) {
        addNoFanContent(face, readings);
        return face;
    }
    const bool hasSpeed = isKnownSpeed(fan->currentRPM);
    if (hasSpeed) {
        const bool spinning = *fan->currentRPM != 0;
        face.badge = spinning ? QStringLiteral("Spinning") : QStringLiteral("Off");
        face.badgeTint = spinning ? MonitorTint::teal : MonitorTint::secondary;
    }
    face.figure = SystemCardFace::Figure{hasSpeed ? SystemCardText::wholeNumber(*fan->currentRPM) : SystemCardText::dash(),
                                         QStringLiteral("rpm")};
    face.graph = SystemCardFace::Graph::bar;
    face.barFraction = barFraction(*fan);
    face.graphTint = MonitorTint::teal;
    if (isKnownSpeed(fan->minimumRPM) && isKnownSpeed(fan->maximumRPM))
        face.captions.emplaceBack(QStringLiteral("Range %1 to %2 rpm").arg(truncatedRPM(*fan->minimumRPM),
                                                                        truncatedRPM(*fan->maximumRPM)));
    const bool stopped = hasSpeed && *fan->currentRPM == 0;
    face.captions.emplaceBack(stopped ? QStringLiteral("Stopped, managed by the system")
                                      : QStringLiteral("Managed by the system"));
    if (readings.fans.size() >= 2)
        face.captions.emplaceBack(QStringLiteral("%1 fans, the fastest shown").arg(readings.fans.size()));
    return face;
}

} // namespace Features::SystemMonitor
