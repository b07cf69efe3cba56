#include "Platform/Input/Evdev/UinputEncoder.h"

#include "Platform/Input/Keyboard/KeyCodeTable.h"

#include <functional>

namespace Platform::Linux {

namespace {

namespace Type = SystemEventType;

// The left-hand key that stands for each modifier the chords compare.
constexpr std::pair<uint64_t, int> chordKeys[] = {
    {ModifierFlags::control, KEY_LEFTCTRL},
    {ModifierFlags::option, KEY_LEFTALT},
    {ModifierFlags::shift, KEY_LEFTSHIFT},
    {ModifierFlags::command, KEY_LEFTMETA},
};

constexpr uint64_t chordMask = ModifierFlags::shift | ModifierFlags::control | ModifierFlags::option
    | ModifierFlags::command;

void put(std::vector<input_event>& out, uint16_t type, uint16_t code, int32_t value)
{
    input_event kernel{};
    kernel.type = type;
    kernel.code = code;
    kernel.value = value;
    out.push_back(kernel);
}

void sync(std::vector<input_event>& out)
{
    put(out, EV_SYN, SYN_REPORT, 0);
}

// Presses (or lets go of) the chord keys in `bits`, each in a frame of its own.
void modifiers(uint64_t bits, int32_t value, std::vector<input_event>& out)
{
    for (const auto& [flag, code] : chordKeys) {
        if (bits & flag) {
            put(out, EV_KEY, uint16_t(code), value);
            sync(out);
        }
    }
}

void aroundModifiers(uint64_t wanted, uint64_t held, std::vector<input_event>& out,
                     const std::function<void()>& inner)
{
    const uint64_t added = wanted & chordMask & ~held;
    const uint64_t cleared = held & chordMask & ~wanted;
    modifiers(added, 1, out);
    modifiers(cleared, 0, out);
    inner();
    modifiers(cleared, 1, out);
    modifiers(added, 0, out);
}

bool modifierIsDown(int64_t virtualKey, uint64_t flags)
{
    constexpr std::pair<int64_t, uint64_t> deviceBits[] = {
        {0x38, 0x2}, {0x3C, 0x4}, {0x3B, 0x1}, {0x3E, 0x2000}, {0x3A, 0x20}, {0x3D, 0x40}, {0x37, 0x8}, {0x36, 0x10},
    };
    for (const auto& [key, bit] : deviceBits)
        if (key == virtualKey)
            return flags & bit;
    return flags & ModifierFlags::capsLock;
}

uint16_t buttonCode(int64_t number)
{
    switch (number) {
    case 0: return BTN_LEFT;
    case 1: return BTN_RIGHT;
    case 2: return BTN_MIDDLE;
    case 3: return BTN_SIDE;
    case 4: return BTN_EXTRA;
    default: return uint16_t(BTN_MOUSE + number);
    }
}

} // namespace

void UinputEncoder::encode(const SystemInputEvent& event, uint64_t heldFlags, std::vector<input_event>& out)
{
    switch (event.type) {
    case Type::keyDown:
    case Type::keyUp: {
        const std::optional<int> code = KeyCodeTable::evdevCode(event.keyCode);
        if (!code)
            return;
        const int32_t value = event.type == Type::keyUp ? 0 : event.isAutorepeat ? 2 : 1;
        aroundModifiers(event.flags, heldFlags, out, [&] {
            put(out, EV_KEY, uint16_t(*code), value);
            sync(out);
        });
        return;
    }
    case Type::flagsChanged: {
        // The modifier key itself, down while its device bit is set; flags a
        // consumer added carry no device bits.
        const std::optional<int> code = KeyCodeTable::evdevCode(event.keyCode);
        if (!code)
            return;
        put(out, EV_KEY, uint16_t(*code), modifierIsDown(event.keyCode, event.flags) ? 1 : 0);
        sync(out);
        return;
    }
    case Type::leftMouseDown:
    case Type::rightMouseDown:
    case Type::otherMouseDown:
    case Type::leftMouseUp:
    case Type::rightMouseUp:
    case Type::otherMouseUp: {
        const bool down = event.type == Type::leftMouseDown || event.type == Type::rightMouseDown
            || event.type == Type::otherMouseDown;
        const int64_t number = event.type == Type::leftMouseDown || event.type == Type::leftMouseUp ? 0
            : event.type == Type::rightMouseDown || event.type == Type::rightMouseUp              ? 1
                                                                                                   : event.buttonNumber;
        put(out, EV_KEY, buttonCode(number), down ? 1 : 0);
        sync(out);
        return;
    }
    case Type::mouseMoved:
    case Type::leftMouseDragged:
    case Type::rightMouseDragged:
    case Type::otherMouseDragged:
        put(out, EV_REL, REL_X, int32_t(event.location.x()));
        put(out, EV_REL, REL_Y, int32_t(event.location.y()));
        sync(out);
        return;
    case Type::scrollWheel: {
        const ScrollFields& scroll = event.scroll;
        if (scroll.lineY != 0)
            put(out, EV_REL, REL_WHEEL, int32_t(scroll.lineY));
        if (scroll.lineX != 0)
            put(out, EV_REL, REL_HWHEEL, int32_t(-scroll.lineX));
        if (scroll.pointY != 0)
            put(out, EV_REL, REL_WHEEL_HI_RES, int32_t(scroll.pointY * 12));
        if (scroll.pointX != 0)
            put(out, EV_REL, REL_HWHEEL_HI_RES, int32_t(-scroll.pointX * 12));
        sync(out);
        return;
    }
    default:
        return;
    }
}

void UinputEncoder::keyPress(int64_t virtualKey, uint64_t flags, uint64_t heldFlags, std::vector<input_event>& out)
{
    const std::optional<int> code = KeyCodeTable::evdevCode(virtualKey);
    if (!code)
        return;
    aroundModifiers(flags, heldFlags, out, [&] {
        put(out, EV_KEY, uint16_t(*code), 1);
        sync(out);
        put(out, EV_KEY, uint16_t(*code), 0);
        sync(out);
    });
}

void UinputEncoder::scrollPixels(int32_t dy, int32_t dx, std::vector<input_event>& out)
{
    if (dy != 0)
        put(out, EV_REL, REL_WHEEL_HI_RES, dy * 12);
    if (dx != 0)
        put(out, EV_REL, REL_HWHEEL_HI_RES, -dx * 12);
    sync(out);
}

} // namespace Platform::Linux
