#include "Core/InputTap/InputEventKind.h"

#include "Core/InputTap/InputEventKindSet.h"
#include "Platform/Input/Tap/SystemInputEvent.h"

namespace Core {

namespace InputEventKinds {

namespace Type = Platform::SystemEventType;

namespace {
constexpr std::array<uint32_t, count> types{
    Type::leftMouseDown,  Type::leftMouseUp,       Type::leftMouseDragged,
    Type::rightMouseDown, Type::rightMouseUp,      Type::rightMouseDragged,
    Type::otherMouseDown, Type::otherMouseUp,      Type::otherMouseDragged,
    Type::scrollWheel,    Type::keyDown,           Type::keyUp,
    Type::flagsChanged,   Type::mouseMoved,
};
} // namespace

const std::array<InputEventKind, count>& all()
{
    static const std::array<InputEventKind, count> kinds = [] {
        std::array<InputEventKind, count> list{};
        for (int raw = 0; raw < count; ++raw)
            list[size_t(raw)] = InputEventKind(raw);
        return list;
    }();
    return kinds;
}

uint32_t cgType(InputEventKind kind)
{
    return types[size_t(kind)];
}

bool isMouseDown(InputEventKind kind)
{
    return kind == InputEventKind::leftDown || kind == InputEventKind::rightDown || kind == InputEventKind::otherDown;
}

bool isMouseUp(InputEventKind kind)
{
    return kind == InputEventKind::leftUp || kind == InputEventKind::rightUp || kind == InputEventKind::otherUp;
}

std::optional<InputEventKind> fromCGType(uint32_t type)
{
    for (InputEventKind kind : all())
        if (cgType(kind) == type)
            return kind;
    return std::nullopt;
}

uint64_t mask(const InputEventKindSet& kinds)
{
    uint64_t bits = 0;
    for (InputEventKind kind : all())
        if (kinds.contains(kind))
            bits |= uint64_t(1) << cgType(kind);
    return bits;
}

} // namespace InputEventKinds

} // namespace Core
