#include "Features/SystemMonitor/Page/SystemCardFace.h"

#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <cmath>

namespace Features::SystemMonitor {

void SystemCardFace::showUsage(std::optional<double> usage, const QList<double>& history, MonitorTint tint)
{
    const bool known = usage && std::isfinite(*usage);
    figure = Figure{known ? QString::number(SystemCardText::percent(*usage)) : SystemCardText::dash(), QStringLiteral("%")};
    graph = Graph::sparkline;
    sparkline = history;
    graphTint = tint;
}

} // namespace Features::SystemMonitor
