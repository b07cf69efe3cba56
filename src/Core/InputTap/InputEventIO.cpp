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
    snapshot.frontmostBundleID = frontmost;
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
        snapshot.scroll = {event.scrollDeltaAxis1,       event.scrollDeltaAxis2,      event.scrollFixedPtDeltaAxis1,
                           event.scrollFixedPtDeltaAxis2, event.scrollPointDeltaAxis1, event.scrollPointDeltaAxis2,
                           event.scrollIsContinuous,      event.scrollPhase,           event.scrollMomentumPhase};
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
    const ScrollFields& now = updated.scroll;
    const ScrollFields& was = old.scroll;
    if (now == was)
        return;
    if (now.lineY != was.lineY)
        event.scrollDeltaAxis1 = now.lineY;
    if (now.lineX != was.lineX)
        event.scrollDeltaAxis2 = now.lineX;
    if (now.fixedY != was.fixedY)
        event.scrollFixedPtDeltaAxis1 = now.fixedY;
    if (now.fixedX != was.fixedX)
        event.scrollFixedPtDeltaAxis2 = now.fixedX;
    if (now.pointY != was.pointY)
        event.scrollPointDeltaAxis1 = now.pointY;
    if (now.pointX != was.pointX)
        event.scrollPointDeltaAxis2 = now.pointX;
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
        event.scrollPointDeltaAxis1 = input.dy;
        event.scrollPointDeltaAxis2 = input.dx;
        event.scrollIsContinuous = true;
        return {event};
    }
    return {};
}

} // namespace Core
