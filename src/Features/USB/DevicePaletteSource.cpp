#include "Features/USB/DevicePaletteSource.h"

#include "Features/USB/DevicePaletteRows.h"
#include "Features/USB/USBDeviceClassifier.h"

namespace Features::USB {

DevicePaletteSource::DevicePaletteSource(const Platform::UsbDevices& usb, std::function<void()> openSystemPage)
    : m_usb(usb)
    , m_openSystemPage(std::move(openSystemPage))
{
}

Shell::PaletteSource::Rows DevicePaletteSource::rows(const Shell::PaletteOpening&)
{
    QStringList names;
    for (const USBDevice& device : USBDeviceClassifier::read(m_usb))
        names.append(device.name);
    return DevicePaletteRows::rows(names, m_openSystemPage);
}

} // namespace Features::USB
