#include "Features/AIUsage/PlanWindow.h"

namespace Features::AIUsage {

QString PlanWindow::titleForMinutes(int64_t minutes)
{
    if (minutes < 120)
        return QString::number(minutes) + QStringLiteral(" minute window");
    if (minutes < 2880)
        return QString::number(minutes / 60) + QStringLiteral(" hour window");
    return QString::number(minutes / 1440) + QStringLiteral(" day window");
}

} // namespace Features::AIUsage
