#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Platform {
class UsbDevices;
}

namespace Features::USB {

// The device rows at every opening, the USB devices read afresh (a few
// small sysfs files).
class DevicePaletteSource : public Shell::PaletteSource {
public:
    DevicePaletteSource(const Platform::UsbDevices& usb, std::function<void()> openSystemPage);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    const Platform::UsbDevices& m_usb;
    std::function<void()> m_openSystemPage;
};

} // namespace Features::USB
