#include "Features/USB/USBFeature.h"

#include "Features/USB/USBDeviceService.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"

namespace Features::USB {

USBFeature::USBFeature(USBDeviceService& service)
    : m_service(service)
{
}

void USBFeature::install(Shell::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::usb,
        Shell::FeatureLauncher::Control{
            {},
            {},
            {},
            [&service = m_service](bool needed) { service.setConsumer(QStringLiteral("menuBar"), needed); },
        },
    });
}

} // namespace Features::USB
