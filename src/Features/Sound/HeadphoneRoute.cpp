#include "Features/Sound/HeadphoneRoute.h"

#include "Platform/Audio/SoundSnapshot.h"

namespace Features::Sound {

namespace {

HeadphoneRoute::Transport transportOf(const Platform::SoundDevice& device)
{
    using Transport = HeadphoneRoute::Transport;
    if (device.bus == QLatin1String("bluetooth") || device.api.startsWith(QLatin1String("bluez")))
        return Transport::bluetooth;
    if (device.bus == QLatin1String("usb"))
        return Transport::usb;
    if (device.bus == QLatin1String("pci"))
        return device.activePortKind == QLatin1String("hdmi") || device.activePortKind == QLatin1String("displayport")
                   ? Transport::other
                   : Transport::builtIn;
    return device.bus.isEmpty() && device.api.isEmpty() ? Transport::unknown : Transport::other;
}

} // namespace

std::optional<HeadphoneRoute> HeadphoneRoute::of(const Platform::SoundSnapshot& snapshot)
{
    const Platform::SoundDevice* device = snapshot.defaultOutput();
    if (!device)
        return std::nullopt;
    const bool headphones = device->activePortKind == QLatin1String("headphones")
                            || device->activePortKind == QLatin1String("headset")
                            || device->activePortName.contains(QLatin1String("headphone"), Qt::CaseInsensitive);
    return HeadphoneRoute{device->uid, transportOf(*device), headphones};
}

bool HeadphoneRoute::isPersonal() const
{
    return transport == Transport::bluetooth || transport == Transport::usb
           || (transport == Transport::builtIn && headphones);
}

bool HeadphoneRoute::headphonesWentAway(const HeadphoneRoute& old, const HeadphoneRoute& now, bool oldDeviceConnected)
{
    const bool toSpeakers = now.transport == Transport::builtIn && !now.headphones;
    return old.isPersonal() && toSpeakers && (now.uid == old.uid || !oldDeviceConnected);
}

std::optional<float> HeadphoneRoute::loweredLevel(float level, float ceiling)
{
    if (level > ceiling + 0.001f)
        return ceiling;
    return std::nullopt;
}

} // namespace Features::Sound
