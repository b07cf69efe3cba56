#include "FuzzTarget.h"

#include "Platform/Input/Evdev/EvdevFrameDecoder.h"
#include "Platform/Input/Evdev/UinputEncoder.h"

#include <cstring>

// Kernel events from a grabbed device, eight bytes each: type, code (16 bits
// each) and value (32 bits). The first byte says whether Caps Lock reads as
// F18. Every decoded event is written back as the virtual devices would.
TESSARY_FUZZ_TARGET(EvdevFrames)
{
    if (size < 1)
        return 0;
    Platform::Linux::EvdevFrameDecoder decoder;
    decoder.setCapsLockAsF18(data[0] & 1);
    std::vector<Platform::Linux::EvdevFrameDecoder::Decoded> decoded;
    std::vector<input_event> written;
    for (size_t at = 1; at + 8 <= size; at += 8) {
        input_event kernel{};
        std::memcpy(&kernel.type, data + at, 2);
        std::memcpy(&kernel.code, data + at + 2, 2);
        std::memcpy(&kernel.value, data + at + 4, 4);
        decoder.feed(kernel, decoded);
    }
    for (const auto& entry : decoded) {
        if (!entry.raw)
            Platform::Linux::UinputEncoder::encode(entry.event, decoder.flags(), written);
    }
    return 0;
}
