#include "Features/Alerts/Health/HealthFinding.h"

namespace Features::Alerts {

QString HealthFinding::buttonTitle(Remedy remedy)
{
    switch (remedy) {
    case Remedy::none: return {};
    case Remedy::openCleanup: return QStringLiteral("Open Cleanup");
    case Remedy::openLoginItems: return QStringLiteral("Open Autostart Folder");
    case Remedy::openProcesses: return QStringLiteral("Open Processes");
    case Remedy::openSettings: return QStringLiteral("Settings\u2026");
    }
    return {};
}

} // namespace Features::Alerts
