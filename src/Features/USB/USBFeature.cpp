#include "Features/USB/USBFeature.h"

#include "Features/USB/USBDeviceService.h"
#include "Shell/Contributions.h"

namespace Features::USB {

void USBFeature::registerWith(Shell::Contributions& contributions, USBDeviceService& service)
{
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::usb,
        Shell::FeatureLauncher::Control{
            {},
            {},
            {},
            [&service](bool needed) { service.setConsumer(QStringLiteral("menuBar"), needed); },
        },
    });
}

} // namespace Features::USB
