#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace Core {

class InputEventKindSet;

// The input events that consumers can ask for, in this order (the raw values
// 0 to 13 are part of the type).
enum class InputEventKind : uint8_t {
    leftDown,
    leftUp,
    leftDragged,
    rightDown,
    rightUp,
    rightDragged,
    otherDown,
    otherUp,
    otherDragged,
    scroll,
    keyDown,
    keyUp,
    flagsChanged,
    mouseMoved,
};

namespace InputEventKinds {

inline constexpr int count = 14;
const std::array<InputEventKind, count>& all();

// The system event type of the kind.
uint32_t cgType(InputEventKind kind);
bool isMouseDown(InputEventKind kind);
bool isMouseUp(InputEventKind kind);
// The first kind in order whose type is `type`; other types are no input event.
std::optional<InputEventKind> fromCGType(uint32_t type);
// The event mask with bit `cgType` set for each kind.
uint64_t mask(const InputEventKindSet& kinds);

} // namespace InputEventKinds

} // namespace Core
