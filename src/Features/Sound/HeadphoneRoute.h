#pragma once

#include <QString>

#include <optional>

namespace Platform {
struct SoundSnapshot;
}

namespace Features::Sound {

// Where the default output goes: which device, how it is attached, and
// whether its active port is headphones.
struct HeadphoneRoute {
    enum class Transport { unknown, builtIn, bluetooth, usb, other };

    QString uid;
    Transport transport = Transport::unknown;
    bool headphones = false;

    bool operator==(const HeadphoneRoute&) const = default;

    // Nothing without a default output.
    static std::optional<HeadphoneRoute> of(const Platform::SoundSnapshot& snapshot);
    // Headphones of their own (Bluetooth, USB) or in the built-in jack.
    bool isPersonal() const;
    // Whether moving from `old` to `now` means the headphones went: a
    // personal route gave way to the built-in speakers, on the same device
    // (unplugged from the jack) or because the old device is gone.
    static bool headphonesWentAway(const HeadphoneRoute& old, const HeadphoneRoute& now, bool oldDeviceConnected);
    // The level to lower to, when `level` is above the ceiling (by more than
    // a rounding); nothing when it is not. Never raises.
    static std::optional<float> loweredLevel(float level, float ceiling);
};

} // namespace Features::Sound
