#pragma once

#include "Core/InputTap/InputEvent.h"
#include "Core/InputTap/SyntheticInput.h"
#include "Platform/Input/Tap/SystemInputEvent.h"

#include <vector>

namespace Core {

// Converts between system events and the values consumers see.
class InputEventIO {
public:
    // Written into the source user data of every event the input tap
    // synthesises, so the tap knows its own input when it comes by.
    static constexpr int64_t programMarker = 0x54535259; // 'TSRY'

    static InputEvent snapshot(const Platform::SystemInputEvent& event, InputEventKind kind,
                               const std::optional<QString>& frontmost);
    // Writes back what changed from `old` to `updated`. Key code, autorepeat,
    // positions, timestamp, continuity and phases are never written.
    static void apply(const InputEvent& updated, const InputEvent& old, Platform::SystemInputEvent& event);
    // The events that produce `input`, each marked as the program's own.
    static std::vector<Platform::SystemInputEvent> events(const SyntheticInput& input);
};

} // namespace Core
