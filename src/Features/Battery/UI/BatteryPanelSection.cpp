#include "Features/Battery/UI/BatteryPanelSection.h"

#include "Features/Battery/UI/BatterySectionView.h"
#include "Shell/Contributions.h"

namespace Features::Battery {

void BatteryPanelSection::registerWith(Shell::Contributions& contributions, BatteryService& service,
                                       const Bluetooth::BluetoothBatteryService& bluetooth)
{
    contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::battery,
        [&service, &bluetooth]() -> QWidget* { return new BatterySectionView(service, bluetooth); },
        {},
    });
}

} // namespace Features::Battery
