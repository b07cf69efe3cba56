#include "Features/SystemMonitor/Page/GPUCard.h"

#include "Features/SystemMonitor/Page/MonitorText.h"

#include <cmath>

namespace Features::SystemMonitor {

namespace {
const QString gpuSensor = QStringLiteral("temperature.gpu");
} // namespace

QString GPUCard::stateLine(std::optional<double> usage)
{
    if (!usage || std::isnan(*usage))
        return QStringLiteral("Not reporting");
    if (*usage < 0.05)
        return QStringLiteral("Idle");
    if (*usage < 0.6)
        return QStringLiteral("In use");
    return QStringLiteral("Busy");
}

SystemCardFace GPUCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = QStringLiteral("GPU");
    face.symbol = QStringLiteral("square.stack.3d.up");
    face.badgeTint = MonitorTint::orange;
    face.badge = MonitorText::temperatureBadge({gpuSensor}, readings.temperatures);
    const auto sensor = MonitorText::hottest({gpuSensor}, readings.temperatures);
    if (sensor && !sensor->value)
        face.help = QStringLiteral("The GPU's sensors read below zero while it is power gated, so nothing is shown.");
    face.showUsage(readings.gpuUsage, readings.gpuHistory, MonitorTint::cyan);
    face.captions.emplaceBack(stateLine(readings.gpuUsage));
    if (readings.gpu && readings.gpu->coreCount)
        face.captions.emplaceBack(QStringLiteral("%1 GPU cores").arg(*readings.gpu->coreCount));
    return face;
}

} // namespace Features::SystemMonitor
