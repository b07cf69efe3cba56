#pragma once

#include "Platform/Input/Keyboard/InputRemapping.h"

#include <QByteArray>

#include <atomic>

namespace Platform::Linux {

// Device access as the modifying taps need it, and the Caps Lock mapping
// the evdev pipeline reads (an atomic flag, read on the tap thread).
class LinuxInputRemapping : public InputRemapping {
public:
    // The device folder and the virtual-device node; tests point them
    // elsewhere.
    explicit LinuxInputRemapping(QByteArray inputFolder = "/dev/input", QByteArray uinputNode = "/dev/uinput");

    bool hasDeviceAccess() const override;
    bool canMapCapsLock() const override { return hasDeviceAccess(); }
    void setCapsLockAsF18(bool on) override;
    bool capsLockAsF18() const override { return m_capsAsF18.load(std::memory_order_relaxed); }

private:
    QByteArray m_inputFolder;
    QByteArray m_uinputNode;
    std::atomic<bool> m_capsAsF18{false};
};

} // namespace Platform::Linux
