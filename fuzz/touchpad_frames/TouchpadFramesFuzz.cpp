#include "FuzzTarget.h"

#include "Platform/Input/Evdev/InputCapabilityBits.h"
#include "Platform/Input/Evdev/TouchpadFrameCounter.h"

#include <QByteArrayView>

#include <cstring>

// A touchpad's kernel events, eight bytes each (type and code of 16 bits,
// value of 32), after a first byte giving how many bytes of sysfs bitmap
// text follow it.
TESSARY_FUZZ_TARGET(TouchpadFrames)
{
    if (size < 1)
        return 0;
    const size_t textSize = std::min<size_t>(data[0], size - 1);
    const auto text = QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(textSize));
    const auto bits = Platform::Linux::InputCapabilityBits::parse(text);
    Platform::Linux::InputCapabilityBits::isTouchpad(bits, bits, bits);
    Platform::Linux::TouchpadFrameCounter counter;
    for (size_t at = 1 + textSize; at + 8 <= size; at += 8) {
        input_event kernel{};
        std::memcpy(&kernel.type, data + at, 2);
        std::memcpy(&kernel.code, data + at + 2, 2);
        std::memcpy(&kernel.value, data + at + 4, 4);
        counter.feed(kernel);
    }
    return 0;
}
