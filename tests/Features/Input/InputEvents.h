#pragma once

#include "Core/InputTap/InputEvent.h"

#include <optional>

// Input events for the rule tables, at a time in milliseconds.
namespace InputEvents {

inline Core::InputEvent at(Core::InputEventKind kind, double milliseconds)
{
    Core::InputEvent event;
    event.kind = kind;
    event.timestamp = uint64_t(milliseconds * 1'000'000);
    return event;
}

inline Core::InputEvent key(Core::InputEventKind kind, int64_t code, double milliseconds = 0, uint64_t flags = 0,
                            bool repeat = false)
{
    Core::InputEvent event = at(kind, milliseconds);
    event.keyCode = code;
    event.flags = flags;
    event.isAutorepeat = repeat;
    return event;
}

inline Core::InputEvent button(Core::InputEventKind kind, int64_t number, double milliseconds = 0,
                               std::optional<QString> app = std::nullopt)
{
    Core::InputEvent event = at(kind, milliseconds);
    event.button = number;
    event.frontmostDesktopID = std::move(app);
    return event;
}

inline Core::InputEvent wheel(int64_t lineY, int64_t lineX = 0, double milliseconds = 0)
{
    Core::InputEvent event = at(Core::InputEventKind::scroll, milliseconds);
    event.scroll.lineY = lineY;
    event.scroll.lineX = lineX;
    event.scroll.fixedY = double(lineY);
    event.scroll.fixedX = double(lineX);
    event.scroll.pointY = lineY * 10;
    event.scroll.pointX = lineX * 10;
    return event;
}

} // namespace InputEvents
