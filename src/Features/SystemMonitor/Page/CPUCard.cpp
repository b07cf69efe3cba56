#include "Features/SystemMonitor/Page/CPUCard.h"

#include "Base/Text/FixedDecimals.h"
#include "Features/SystemMonitor/Page/MonitorText.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <cmath>

namespace Features::SystemMonitor {

SystemCardFace::Caption CPUCard::loadLine(const std::optional<Platform::LoadAverage>& load)
{
    if (!load || !std::isfinite(load->oneMinute))
        return {QStringLiteral("Load ") + SystemCardText::dash()};
    const QString text = QStringLiteral("Load %1 on %2 cores").arg(Base::FixedDecimals::text(load->oneMinute, 1)).arg(load->coreCount);
    return {text, load->oneMinute > load->coreCount ? MonitorTint::orange : MonitorTint::secondary};
}

SystemCardFace CPUCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = QStringLiteral("CPU");
    face.symbol = QStringLiteral("cpu");
    face.badgeTint = MonitorTint::orange;
    face.badge = MonitorText::temperatureBadge(
        {QStringLiteral("temperature.cpu.performance"), QStringLiteral("temperature.cpu.efficiency")},
        readings.temperatures);
    face.showUsage(readings.cpuUsage, readings.cpuHistory, MonitorTint::accent);
    face.captions.append(loadLine(readings.loadAverage));
    if (const auto& split = readings.cpuBreakdown)
        face.captions.emplaceBack(QStringLiteral("User %1, system %2")
                                  .arg(SystemCardText::percentText(split->user), SystemCardText::percentText(split->system)));
    return face;
}

} // namespace Features::SystemMonitor
