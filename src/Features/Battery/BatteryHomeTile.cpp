#include "Features/Battery/BatteryHomeTile.h"

namespace Features::Battery {

Shell::PanelTileState BatteryHomeTile::state(const std::optional<BatteryInfo>& battery, bool keepsAwake)
{
    QString line;
    if (!battery)
        line = keepsAwake ? QStringLiteral("Kept awake") : QStringLiteral("No battery");
    else if (battery->isCharging)
        line = QStringLiteral("%1% charging").arg(battery->percentage);
    else if (keepsAwake)
        line = QStringLiteral("%1%, awake").arg(battery->percentage);
    else
        line = QStringLiteral("%1%").arg(battery->percentage);
    return {line, keepsAwake || (battery && battery->isCharging), std::nullopt};
}

} // namespace Features::Battery
