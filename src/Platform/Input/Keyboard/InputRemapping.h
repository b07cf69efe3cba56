#pragma once

namespace Platform {

// What the modifying input taps need of the devices: whether this account
// may read the keyboards and mice and write the virtual devices, and Caps
// Lock read as F18 while the super key wants it.
class InputRemapping {
public:
    virtual ~InputRemapping() = default;

    // Read access to the keyboard and mouse nodes and write access to the
    // virtual-device node.
    virtual bool hasDeviceAccess() const = 0;
    // Whether Caps Lock can be read as F18 here at all.
    virtual bool canMapCapsLock() const = 0;
    // While on, Caps Lock reaches the taps as F18 and its lock is cleared.
    // Nothing is stored in a device: the mapping ends with the process.
    virtual void setCapsLockAsF18(bool on) = 0;
    virtual bool capsLockAsF18() const = 0;
};

} // namespace Platform
