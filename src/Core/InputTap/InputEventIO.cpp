#include "Core/InputTap/InputEventIO.h"

namespace Core {

using Platform::SystemInputEvent;
namespace Type = Platform::SystemEventType;

InputEvent InputEventIO::snapshot(const SystemInputEvent& event, InputEventKind kind,
                                  const std::optional<QString>& frontmost)
{
    InputEvent snapshot;
    snapshot.kind = kind;
    snapshot.timestamp = event.timestamp;
    snapshot.flags = event.flags;
    snapshot.frontmostDesktopID = frontmost;
    switch (kind) {
    case InputEventKind::keyDown:
    case InputEventKind::keyUp:
    case InputEventKind::flagsChanged:
        snapshot.keyCode = event.keyCode;
        snapshot.isAutorepeat = event.isAutorepeat;
        break;
    case InputEventKind::mouseMoved:
        snapshot.pointX = event.location.x();
        snapshot.pointY = event.location.y();
        break;
    case InputEventKind::scroll:
        snapshot.scroll = event.scroll;
        break;
    default: // the mouse-button kinds
        snapshot.button = event.buttonNumber;
        snapshot.location = event.location;
        break;
    }
    return snapshot;
}

void InputEventIO::apply(const InputEvent& updated, const InputEvent& old, SystemInputEvent& event)
{
    if (updated.kind != old.kind)
        event.type = InputEventKinds::cgType(updated.kind);
    if (updated.button != old.button)
        event.buttonNumber = updated.button;
    if (updated.flags != old.flags)
        event.flags = updated.flags;
    const Platform::ScrollFields& now = updated.scroll;
    const Platform::ScrollFields& was = old.scroll;
    if (now == was)
        return;
    Platform::ScrollFields& written = event.scroll;
    if (now.lineY != was.lineY)
        written.lineY = now.lineY;
    if (now.lineX != was.lineX)
        written.lineX = now.lineX;
    if (now.fixedY != was.fixedY)
        written.fixedY = now.fixedY;
    if (now.fixedX != was.fixedX)
        written.fixedX = now.fixedX;
    if (now.pointY != was.pointY)
        written.pointY = now.pointY;
    if (now.pointX != was.pointX)
        written.pointX = now.pointX;
}

std::vector<SystemInputEvent> InputEventIO::events(const SyntheticInput& input)
{
    SystemInputEvent event;
    event.sourceUserData = programMarker;
    switch (input.kind) {
    case SyntheticInput::Case::keyPress: {
        event.keyCode = input.keyCode;
        event.flags = input.flags;
        SystemInputEvent down = event, up = event;
        down.type = Type::keyDown;
        up.type = Type::keyUp;
        return {down, up};
    }
    case SyntheticInput::Case::scrollPixels:
        event.type = Type::scrollWheel;
        event.scroll.pointY = input.dy;
        event.scroll.pointX = input.dx;
        event.scroll.isContinuous = true;
        return {event};
    }
    return {};
}

} // namespace Core
