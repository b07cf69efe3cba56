#include "Features/USB/UI/USBFeature.h"

#include "Features/USB/UI/MonitorUSBCard.h"
#include "Features/USB/DevicePaletteSource.h"
#include "Features/USB/USBDeviceService.h"
#include "Platform/Backends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSlot.h"
#include "UI/FeatureContext.h"

namespace Features::USB {

USBFeature::USBFeature(Platform::Backends& platform)
    : m_platform(platform)
    , m_service(std::make_unique<USBDeviceService>(platform.devices().usbDevices()))
{
}

USBFeature::~USBFeature() = default;

void USBFeature::install(UI::FeatureContext& context)
{
    USBDeviceService& service = *m_service;
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::usb,
        Shell::FeatureLauncher::Control{
            {},
            {},
            {},
            [&service](bool needed) { service.setConsumer(QStringLiteral("menuBar"), needed); },
        },
    });
    context.contributions.add(Shell::Contributions::PageCard{
        Shell::MainDestination::system,
        [&service] { return static_cast<QWidget*>(new MonitorUSBCard(service)); },
        [&service](bool inView) { service.setConsumer(QStringLiteral("system"), inView); },
    });
    m_paletteRows = std::make_unique<DevicePaletteSource>(
        m_platform.devices().usbDevices(),
        [open = context.openMainWindow] { open(Shell::MainDestination::system); });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::devices, m_paletteRows.get()});
}

} // namespace Features::USB
