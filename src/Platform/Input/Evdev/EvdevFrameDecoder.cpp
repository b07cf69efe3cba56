#include "Platform/Input/Evdev/EvdevFrameDecoder.h"

#include "Platform/Input/Keyboard/KeyCodeTable.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Linux {

namespace {

namespace Type = SystemEventType;

constexpr int64_t f18 = 0x4F;

// A frame's totals are held to what the event fields carry and what the
// virtual devices write back in 32 bits, the same either way so that
// turning a total round cannot overflow: motion to the 32-bit range, the
// wheel to the high-resolution units (120 a notch) that fit in it.
constexpr int64_t unitsPerNotch = 120;
constexpr int64_t largestMotion = INT32_MAX;
constexpr int64_t largestWheelUnits = INT32_MAX / unitsPerNotch * unitsPerNotch;
constexpr int64_t largestNotches = largestWheelUnits / unitsPerNotch;
// Far past any of those, and far from where adding a 32-bit value to it
// could overflow, however many values a frame brings.
constexpr int64_t largestRunningTotal = int64_t(1) << 48;

void addTo(int64_t& total, int32_t value)
{
    total = std::clamp(total + value, -largestRunningTotal, largestRunningTotal);
}

int64_t heldTo(int64_t total, int64_t largest)
{
    return std::clamp(total, -largest, largest);
}

// The flag and device bit of each modifier key, by kernel code.
struct ModifierKey {
    int code;
    uint64_t flag;
    uint64_t deviceBit;
};

constexpr ModifierKey evdevModifierKeys[] = {
    {KEY_LEFTSHIFT, ModifierFlags::shift, 0x2},      {KEY_RIGHTSHIFT, ModifierFlags::shift, 0x4},
    {KEY_LEFTCTRL, ModifierFlags::control, 0x1},     {KEY_RIGHTCTRL, ModifierFlags::control, 0x2000},
    {KEY_LEFTALT, ModifierFlags::option, 0x20},      {KEY_RIGHTALT, ModifierFlags::option, 0x40},
    {KEY_LEFTMETA, ModifierFlags::command, 0x8},     {KEY_RIGHTMETA, ModifierFlags::command, 0x10},
    {KEY_CAPSLOCK, ModifierFlags::capsLock, 0},
};

const ModifierKey* modifierOf(int code)
{
    for (const ModifierKey& key : evdevModifierKeys)
        if (key.code == code)
            return &key;
    return nullptr;
}

// Left, right, middle, back, forward; other buttons follow in kernel order.
int64_t buttonNumberOf(int code)
{
    switch (code) {
    case BTN_LEFT: return 0;
    case BTN_RIGHT: return 1;
    case BTN_MIDDLE: return 2;
    case BTN_SIDE: return 3;
    case BTN_EXTRA: return 4;
    default: return code - BTN_MOUSE;
    }
}

uint32_t buttonType(int64_t number, bool down)
{
    if (number == 0)
        return down ? Type::leftMouseDown : Type::leftMouseUp;
    if (number == 1)
        return down ? Type::rightMouseDown : Type::rightMouseUp;
    return down ? Type::otherMouseDown : Type::otherMouseUp;
}

} // namespace

void EvdevFrameDecoder::feed(const input_event& kernel, std::vector<Decoded>& out)
{
    const uint64_t timestamp = uint64_t(kernel.input_event_sec) * 1'000'000'000ull
        + uint64_t(kernel.input_event_usec) * 1000ull;
    if (kernel.type == EV_KEY) {
        if (kernel.code >= BTN_MOUSE && kernel.code < BTN_JOYSTICK)
            button(kernel.code, kernel.value, timestamp, out);
        else
            key(kernel, timestamp, out);
    } else if (kernel.type == EV_REL) {
        switch (kernel.code) {
        case REL_X: addTo(m_moveX, kernel.value); break;
        case REL_Y: addTo(m_moveY, kernel.value); break;
        case REL_WHEEL: addTo(m_wheel, kernel.value); break;
        case REL_HWHEEL: addTo(m_hwheel, kernel.value); break;
        case REL_WHEEL_HI_RES: addTo(m_wheelHighRes, kernel.value); break;
        case REL_HWHEEL_HI_RES: addTo(m_hwheelHighRes, kernel.value); break;
        default: break;
        }
    } else if (kernel.type == EV_SYN && kernel.code == SYN_REPORT) {
        endFrame(timestamp, out);
    }
}

void EvdevFrameDecoder::key(const input_event& kernel, uint64_t timestamp, std::vector<Decoded>& out)
{
    if (kernel.value < 0 || kernel.value > 2)
        return;
    const bool down = kernel.value != 0;
    if (kernel.value != 2)
        hold(kernel.code, down);
    Decoded decoded;
    decoded.event.timestamp = timestamp;
    decoded.event.isAutorepeat = kernel.value == 2;
    const ModifierKey* modifier = modifierOf(kernel.code);
    if (kernel.code == KEY_CAPSLOCK && m_capsAsF18)
        modifier = nullptr;
    if (modifier) {
        if (kernel.value == 2)
            return; // a held modifier's repeats change nothing
        decoded.event.type = Type::flagsChanged;
        decoded.event.keyCode = *KeyCodeTable::virtualKey(kernel.code);
        decoded.event.flags = flags();
        out.push_back(decoded);
        return;
    }
    const std::optional<int64_t> virtualKey
        = kernel.code == KEY_CAPSLOCK ? std::optional<int64_t>(f18) : KeyCodeTable::virtualKey(kernel.code);
    if (!virtualKey) {
        decoded.raw = true;
        decoded.rawCode = kernel.code;
        decoded.rawValue = kernel.value;
        out.push_back(decoded);
        return;
    }
    decoded.event.type = down ? Type::keyDown : Type::keyUp;
    decoded.event.keyCode = *virtualKey;
    decoded.event.flags = flags();
    out.push_back(decoded);
}

void EvdevFrameDecoder::button(int code, int value, uint64_t timestamp, std::vector<Decoded>& out)
{
    const int64_t number = buttonNumberOf(code);
    if (number < 0 || number >= 32 || value == 2)
        return;
    const bool down = value != 0;
    if (down)
        m_buttons |= 1u << number;
    else
        m_buttons &= ~(1u << number);
    Decoded decoded;
    decoded.event.type = buttonType(number, down);
    decoded.event.timestamp = timestamp;
    decoded.event.buttonNumber = number;
    decoded.event.flags = flags();
    out.push_back(decoded);
}

void EvdevFrameDecoder::endFrame(uint64_t timestamp, std::vector<Decoded>& out)
{
    if (m_moveX != 0 || m_moveY != 0) {
        Decoded moved;
        moved.event.type = (m_buttons & 1) ? Type::leftMouseDragged
            : (m_buttons & 2)             ? Type::rightMouseDragged
            : m_buttons                   ? Type::otherMouseDragged
                                          : Type::mouseMoved;
        moved.event.timestamp = timestamp;
        moved.event.flags = flags();
        moved.event.location = QPointF(double(heldTo(m_moveX, largestMotion)), double(heldTo(m_moveY, largestMotion)));
        out.push_back(moved);
    }
    if (m_wheel != 0 || m_hwheel != 0 || m_wheelHighRes != 0 || m_hwheelHighRes != 0) {
        // 120 high-resolution units make a notch, a line of 10 pixels; the
        // horizontal axis counts leftwards.
        const int64_t notches = heldTo(m_wheel, largestNotches);
        const int64_t hnotches = heldTo(m_hwheel, largestNotches);
        const int64_t wheelUnits =
            m_wheelHighRes != 0 ? heldTo(m_wheelHighRes, largestWheelUnits) : notches * unitsPerNotch;
        const int64_t hwheelUnits =
            m_hwheelHighRes != 0 ? heldTo(m_hwheelHighRes, largestWheelUnits) : hnotches * unitsPerNotch;
        Decoded scroll;
        scroll.event.type = Type::scrollWheel;
        scroll.event.timestamp = timestamp;
        scroll.event.flags = flags();
        scroll.event.scroll.lineY = notches;
        scroll.event.scroll.lineX = -hnotches;
        scroll.event.scroll.fixedY = double(wheelUnits) / unitsPerNotch;
        scroll.event.scroll.fixedX = double(-hwheelUnits) / unitsPerNotch;
        scroll.event.scroll.pointY = wheelUnits / 12;
        scroll.event.scroll.pointX = -hwheelUnits / 12;
        out.push_back(scroll);
    }
    m_moveX = m_moveY = m_wheel = m_hwheel = m_wheelHighRes = m_hwheelHighRes = 0;
}

void EvdevFrameDecoder::hold(int code, bool down)
{
    const auto found = std::find(m_held.begin(), m_held.end(), code);
    if (down && found == m_held.end())
        m_held.push_back(code);
    else if (!down && found != m_held.end())
        m_held.erase(found);
}

uint64_t EvdevFrameDecoder::flags() const
{
    uint64_t flags = 0;
    for (int code : m_held) {
        const ModifierKey* modifier = modifierOf(code);
        if (modifier && !(code == KEY_CAPSLOCK && m_capsAsF18))
            flags |= modifier->flag | modifier->deviceBit;
    }
    return flags;
}

} // namespace Platform::Linux
