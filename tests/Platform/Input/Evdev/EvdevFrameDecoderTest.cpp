#include "Platform/Input/Evdev/EvdevFrameDecoder.h"
#include "Platform/Input/Evdev/UinputEncoder.h"

#include <gtest/gtest.h>

using Platform::SystemInputEvent;
using Platform::Linux::EvdevFrameDecoder;
namespace Type = Platform::SystemEventType;

namespace {

struct Kernel {
    uint16_t type;
    uint16_t code;
    int32_t value;
    bool operator==(const Kernel&) const = default;
};

std::vector<EvdevFrameDecoder::Decoded> frames(EvdevFrameDecoder& decoder, const std::vector<Kernel>& events)
{
    std::vector<EvdevFrameDecoder::Decoded> out;
    for (const Kernel& event : events) {
        input_event kernel{};
        kernel.type = event.type;
        kernel.code = event.code;
        kernel.value = event.value;
        decoder.feed(kernel, out);
    }
    return out;
}

std::vector<Kernel> written(const std::vector<input_event>& events)
{
    std::vector<Kernel> out;
    for (const input_event& event : events)
        out.push_back({event.type, event.code, event.value});
    return out;
}

constexpr Kernel syn{EV_SYN, SYN_REPORT, 0};

} // namespace

TEST(EvdevFrameDecoder, KeysCarryTheirDevicesModifiersAndCapsLockCanReadAsF18)
{
    EvdevFrameDecoder decoder;
    auto out = frames(decoder, {{EV_KEY, KEY_LEFTCTRL, 1}, syn, {EV_KEY, KEY_Q, 1}, syn, {EV_KEY, KEY_Q, 2}, syn});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].event.type, Type::flagsChanged);
    EXPECT_EQ(out[0].event.keyCode, 0x3B);
    EXPECT_EQ(out[1].event.type, Type::keyDown);
    EXPECT_EQ(out[1].event.keyCode, 12);
    EXPECT_EQ(out[1].event.flags & 0x1E0000, 0x40000u);
    EXPECT_TRUE(out[2].event.isAutorepeat);
    EXPECT_EQ(decoder.heldKeys(), (std::vector<int>{KEY_LEFTCTRL, KEY_Q}));
    out = frames(decoder, {{EV_KEY, KEY_LEFTCTRL, 0}, syn, {EV_KEY, KEY_W, 1}, syn});
    EXPECT_EQ(decoder.heldKeys(), (std::vector<int>{KEY_Q, KEY_W}));
    EXPECT_EQ(out.back().event.flags & 0x1E0000, 0u) << "a released Control holds no more";

    out = frames(decoder, {{EV_KEY, KEY_CAPSLOCK, 1}, syn, {EV_KEY, KEY_CAPSLOCK, 0}, syn});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].event.type, Type::flagsChanged);
    EXPECT_NE(out[0].event.flags & ModifierFlags::capsLock, 0u) << "Caps Lock is a modifier until it reads as F18";

    decoder.setCapsLockAsF18(true);
    out = frames(decoder, {{EV_KEY, KEY_CAPSLOCK, 1}, syn});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].event.type, Type::keyDown);
    EXPECT_EQ(out[0].event.keyCode, 0x4F);
    EXPECT_EQ(decoder.flags() & ModifierFlags::capsLock, 0u);

    out = frames(decoder, {{EV_KEY, KEY_PROG1, 1}, syn});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].raw) << "a key without a stored code passes untouched";
    EXPECT_EQ(out[0].rawCode, KEY_PROG1);

    EvdevFrameDecoder fresh;
    frames(fresh, {{EV_KEY, KEY_LEFTCTRL, 0}, syn});
    EXPECT_TRUE(fresh.heldKeys().empty()) << "a key let go of that was down before the decoder began is not held";
}

// A key's value is a release, a press or a repeat; any other is a device's
// fault and gives nothing. Codes from the joystick's on are keys, not mouse
// buttons.
TEST(EvdevFrameDecoder, KeyValuesAreReleasePressOrRepeatAndMouseButtonsEndBeforeTheJoystick)
{
    const struct {
        Kernel key;
        std::optional<uint32_t> type; // none: nothing is decoded
        bool raw;
    } cases[] = {
        {{EV_KEY, KEY_Q, 0}, Type::keyUp, false},
        {{EV_KEY, KEY_Q, 1}, Type::keyDown, false},
        {{EV_KEY, KEY_Q, 3}, std::nullopt, false},
        {{EV_KEY, KEY_Q, -1}, std::nullopt, false},
        {{EV_KEY, BTN_TASK, 1}, Type::otherMouseDown, false},
        {{EV_KEY, BTN_LEFT, 2}, std::nullopt, false},
        {{EV_KEY, BTN_JOYSTICK, 1}, Type::null, true},
    };
    for (const auto& c : cases) {
        EvdevFrameDecoder decoder;
        const auto out = frames(decoder, {c.key, syn});
        SCOPED_TRACE(testing::Message() << c.key.code << " " << c.key.value);
        ASSERT_EQ(out.size(), c.type ? 1u : 0u);
        if (!c.type)
            continue;
        EXPECT_EQ(out[0].raw, c.raw);
        if (c.raw)
            EXPECT_EQ(out[0].rawCode, c.key.code);
        else
            EXPECT_EQ(out[0].event.type, *c.type);
    }
}

TEST(EvdevFrameDecoder, MiceGiveButtonsDragsAndOneScrollPerFrame)
{
    EvdevFrameDecoder decoder;
    auto out = frames(decoder, {{EV_KEY, BTN_LEFT, 1}, syn, {EV_REL, REL_X, 2}, {EV_REL, REL_Y, 1}, syn,
                                {EV_KEY, BTN_LEFT, 0}, syn, {EV_KEY, BTN_SIDE, 1}, syn,
                                {EV_REL, REL_WHEEL, -1}, {EV_REL, REL_WHEEL_HI_RES, -120}, {EV_REL, REL_HWHEEL, 1}, syn});
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].event.type, Type::leftMouseDown);
    EXPECT_EQ(out[1].event.type, Type::leftMouseDragged);
    EXPECT_EQ(out[2].event.type, Type::leftMouseUp);
    EXPECT_EQ(out[3].event.type, Type::otherMouseDown);
    EXPECT_EQ(out[3].event.buttonNumber, 3);
    const Platform::ScrollFields& scroll = out[4].event.scroll;
    EXPECT_EQ(scroll.lineY, -1);
    EXPECT_EQ(scroll.pointY, -10);
    EXPECT_EQ(scroll.lineX, -1) << "the kernel counts rightwards, the stream leftwards";
    EXPECT_EQ(scroll.pointX, -10);
}

// One axis moved alone makes its event; an event of another type whose code
// is a report's ends no frame.
TEST(EvdevFrameDecoder, AnyAxisAloneMakesItsEventAndOnlyAReportEndsAFrame)
{
    const struct {
        const char* name;
        std::vector<Kernel> frame;
        std::vector<uint32_t> types;
    } cases[] = {
        {"across only", {{EV_REL, REL_X, 5}}, {Type::mouseMoved}},
        {"a notch", {{EV_REL, REL_WHEEL, 1}}, {Type::scrollWheel}},
        {"a notch sideways", {{EV_REL, REL_HWHEEL, 1}}, {Type::scrollWheel}},
        {"less than a notch", {{EV_REL, REL_WHEEL_HI_RES, 30}}, {Type::scrollWheel}},
        {"an absolute axis between", {{EV_REL, REL_X, 2}, {EV_ABS, ABS_X, 5}, {EV_REL, REL_Y, 1}}, {Type::mouseMoved}},
    };
    for (const auto& c : cases) {
        EvdevFrameDecoder decoder;
        std::vector<Kernel> events = c.frame;
        events.push_back(syn);
        std::vector<uint32_t> types;
        for (const EvdevFrameDecoder::Decoded& decoded : frames(decoder, events))
            types.push_back(decoded.event.type);
        EXPECT_EQ(types, c.types) << c.name;
    }
}

// Any device can claim to be a mouse and send any 32-bit value: a frame's
// totals saturate, the same both ways, and write back as they read.
TEST(EvdevFrameDecoder, ExtremeMotionAndWheelValuesSaturateAndWriteBackUnchanged)
{
    constexpr int32_t most = INT32_MAX;
    constexpr int32_t least = INT32_MIN;
    constexpr int64_t notches = 17895697; // 120 units each, the most that fit in 32 bits
    constexpr int64_t units = notches * 120;
    const struct {
        const char* name;
        std::vector<Kernel> frame;
        QPointF moved;
        Platform::ScrollFields scroll;
        std::vector<Kernel> writtenBack;
    } cases[] = {
        {"motion past the 32-bit range", {{EV_REL, REL_X, most}, {EV_REL, REL_X, most}, {EV_REL, REL_Y, least}},
         QPointF(most, -most), {}, {{EV_REL, REL_X, most}, {EV_REL, REL_Y, -most}, syn}},
        {"motion that comes back within range", {{EV_REL, REL_X, most}, {EV_REL, REL_X, least}, {EV_REL, REL_Y, 3}},
         QPointF(-1, 3), {}, {{EV_REL, REL_X, -1}, {EV_REL, REL_Y, 3}, syn}},
        {"notches too many to count in units", {{EV_REL, REL_WHEEL, most}, {EV_REL, REL_HWHEEL, least}}, {},
         {.lineY = notches, .lineX = notches, .fixedY = double(notches), .fixedX = double(notches),
          .pointY = units / 12, .pointX = units / 12},
         {{EV_REL, REL_WHEEL, int32_t(notches)}, {EV_REL, REL_HWHEEL, int32_t(-notches)},
          {EV_REL, REL_WHEEL_HI_RES, int32_t(units)}, {EV_REL, REL_HWHEEL_HI_RES, int32_t(-units)}, syn}},
        {"high-resolution units at both ends",
         {{EV_REL, REL_WHEEL_HI_RES, most}, {EV_REL, REL_WHEEL_HI_RES, most}, {EV_REL, REL_HWHEEL_HI_RES, least}}, {},
         {.fixedY = double(notches), .fixedX = double(notches), .pointY = units / 12, .pointX = units / 12},
         {{EV_REL, REL_WHEEL_HI_RES, int32_t(units)}, {EV_REL, REL_HWHEEL_HI_RES, int32_t(-units)}, syn}},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        EvdevFrameDecoder decoder;
        std::vector<Kernel> frame = tried.frame;
        frame.push_back(syn);
        const auto out = frames(decoder, frame);
        ASSERT_EQ(out.size(), 1u);
        const SystemInputEvent& event = out[0].event;
        if (event.type == Type::scrollWheel)
            EXPECT_EQ(event.scroll, tried.scroll);
        else
            EXPECT_EQ(event.location, tried.moved);
        std::vector<input_event> encoded;
        Platform::Linux::UinputEncoder::encode(event, 0, encoded);
        EXPECT_EQ(written(encoded), tried.writtenBack);
    }
}

TEST(UinputEncoder, ChangedModifiersArePressedAroundTheEvent)
{
    SystemInputEvent keyA;
    keyA.type = Type::keyDown;
    keyA.keyCode = 0;
    keyA.flags = 0x1C0000; // Ctrl, Alt and Super added to a bare A
    std::vector<input_event> out;
    Platform::Linux::UinputEncoder::encode(keyA, 0, out);
    EXPECT_EQ(written(out), (std::vector<Kernel>{{EV_KEY, KEY_LEFTCTRL, 1}, syn, {EV_KEY, KEY_LEFTALT, 1}, syn,
                                                 {EV_KEY, KEY_LEFTMETA, 1}, syn, {EV_KEY, KEY_A, 1}, syn,
                                                 {EV_KEY, KEY_LEFTCTRL, 0}, syn, {EV_KEY, KEY_LEFTALT, 0}, syn,
                                                 {EV_KEY, KEY_LEFTMETA, 0}, syn}));
    out.clear();
    Platform::Linux::UinputEncoder::keyPress(123, 0x80000, 0x40000, out);
    EXPECT_EQ(written(out), (std::vector<Kernel>{{EV_KEY, KEY_LEFTALT, 1}, syn, {EV_KEY, KEY_LEFTCTRL, 0}, syn,
                                                 {EV_KEY, KEY_LEFT, 1}, syn, {EV_KEY, KEY_LEFT, 0}, syn,
                                                 {EV_KEY, KEY_LEFTCTRL, 1}, syn, {EV_KEY, KEY_LEFTALT, 0}, syn}))
        << "a held Ctrl is let go for Alt+Left and pressed again";
    out.clear();
    Platform::Linux::UinputEncoder::scrollPixels(5, -2, out);
    EXPECT_EQ(written(out), (std::vector<Kernel>{{EV_REL, REL_WHEEL_HI_RES, 60}, {EV_REL, REL_HWHEEL_HI_RES, 24}, syn}));
}
