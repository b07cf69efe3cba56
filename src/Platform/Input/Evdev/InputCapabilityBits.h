#pragma once

#include <QByteArrayView>

#include <vector>

namespace Platform::Linux {

// A capability bitmap of an input device as sysfs prints it
// (capabilities/abs, capabilities/key, properties): hexadecimal words of
// the kernel's long size, the most significant first.
class InputCapabilityBits {
public:
    static InputCapabilityBits parse(QByteArrayView text);

    bool has(unsigned bit) const;
    // A pointing pad of its own (not a touchscreen or a tablet): absolute
    // multitouch positions, the one-finger tool key, no direct-input mark.
    static bool isTouchpad(const InputCapabilityBits& abs, const InputCapabilityBits& keys,
                           const InputCapabilityBits& properties);

private:
    // Least significant word first.
    std::vector<unsigned long long> m_words;
};

} // namespace Platform::Linux
