#include "Features/Battery/UI/BatteryPanelSection.h"

#include "Features/Battery/BatteryHomeTile.h"
#include "Features/Battery/BatteryService.h"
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
        // Nothing keeps the machine awake in this build.
        [&service] { return BatteryHomeTile::state(service.info(), false); },
        [&service](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &BatteryService::infoChanged, context, changed);
        },
    });
}

} // namespace Features::Battery
