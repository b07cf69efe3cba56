#include "Core/InputTap/InputEventIO.h"
#include "Core/InputTap/InputEventKindSet.h"

#include <gtest/gtest.h>

using Platform::SystemInputEvent;
namespace Type = Platform::SystemEventType;

namespace {

SystemInputEvent everyField(uint32_t type)
{
    SystemInputEvent event;
    event.type = type;
    event.timestamp = 77;
    event.flags = 0x20000;
    event.buttonNumber = 2;
    event.keyCode = 36;
    event.isAutorepeat = true;
    event.scroll = {1, 2, 1.5, 2.5, 10, 20, true, 4, 5};
    event.location = QPointF(30, 40);
    return event;
}

} // namespace

TEST(InputEventKind, MapsSystemTypesAndBuildsMasks)
{
    EXPECT_EQ(Core::InputEventKinds::mask({Core::InputEventKind::keyDown, Core::InputEventKind::flagsChanged}), (1u << 10) | (1u << 12));
    EXPECT_EQ(Core::InputEventKinds::fromCGType(Type::otherMouseDragged), Core::InputEventKind::otherDragged);
    EXPECT_EQ(Core::InputEventKinds::fromCGType(Type::mouseMoved), Core::InputEventKind::mouseMoved);
    EXPECT_EQ(Core::InputEventKinds::fromCGType(Type::null), std::nullopt);
    EXPECT_EQ(Core::InputEventKinds::fromCGType(Type::tapDisabledByTimeout), std::nullopt);
    for (Core::InputEventKind kind : Core::InputEventKinds::all())
        EXPECT_EQ(Core::InputEventKinds::fromCGType(Core::InputEventKinds::cgType(kind)), kind);
    EXPECT_TRUE(Core::InputEventKinds::isMouseDown(Core::InputEventKind::otherDown));
    EXPECT_TRUE(Core::InputEventKinds::isMouseUp(Core::InputEventKind::rightUp));
    EXPECT_FALSE(Core::InputEventKinds::isMouseDown(Core::InputEventKind::leftDragged));
}

TEST(InputEventIO, SnapshotsOnlyTheFieldsOfTheKind)
{
    const std::optional<QString> front = QStringLiteral("org.example.Editor");

    const Core::InputEvent key = Core::InputEventIO::snapshot(everyField(Type::keyDown), Core::InputEventKind::keyDown, front);
    EXPECT_EQ(key.keyCode, 36);
    EXPECT_TRUE(key.isAutorepeat);
    EXPECT_EQ(key.button, 0);
    EXPECT_EQ(key.location, QPointF());
    EXPECT_EQ(key.scroll, Platform::ScrollFields());
    EXPECT_EQ(key.frontmostDesktopID, front);
    EXPECT_EQ(key.timestamp, 77u);
    EXPECT_EQ(key.flags, 0x20000u);

    const Core::InputEvent moved = Core::InputEventIO::snapshot(everyField(Type::mouseMoved), Core::InputEventKind::mouseMoved, {});
    EXPECT_EQ(moved.pointX, 30);
    EXPECT_EQ(moved.pointY, 40);
    EXPECT_EQ(moved.location, QPointF()) << "a move's position is in pointX and pointY only";
    EXPECT_EQ(moved.keyCode, 0);

    const Core::InputEvent click = Core::InputEventIO::snapshot(everyField(Type::otherMouseDown), Core::InputEventKind::otherDown, {});
    EXPECT_EQ(click.button, 2);
    EXPECT_EQ(click.location, QPointF(30, 40));
    EXPECT_EQ(click.pointX, 0);
    EXPECT_FALSE(click.isAutorepeat);

    const Core::InputEvent scroll = Core::InputEventIO::snapshot(everyField(Type::scrollWheel), Core::InputEventKind::scroll, {});
    EXPECT_EQ(scroll.scroll, (Platform::ScrollFields{1, 2, 1.5, 2.5, 10, 20, true, 4, 5}));
    EXPECT_EQ(scroll.button, 0);
}

TEST(InputEventIO, AppliesOnlyTheWritableFieldsThatChanged)
{
    const SystemInputEvent original = everyField(Type::scrollWheel);
    const Core::InputEvent old = Core::InputEventIO::snapshot(original, Core::InputEventKind::scroll, {});

    Core::InputEvent unwritable = old;
    unwritable.keyCode = 99;
    unwritable.isAutorepeat = false;
    unwritable.timestamp = 1;
    unwritable.pointX = 5;
    unwritable.scroll.phase = 9;
    unwritable.scroll.momentumPhase = 9;
    unwritable.scroll.isContinuous = false;
    SystemInputEvent event = original;
    Core::InputEventIO::apply(unwritable, old, event);
    EXPECT_EQ(event, original) << "key code, autorepeat, timestamp, positions and phases are never written";

    Core::InputEvent changed = old;
    changed.kind = Core::InputEventKind::keyUp;
    changed.flags = 0x100000;
    changed.button = 4;
    changed.scroll.lineY = -3;
    changed.scroll.fixedX = -1.25;
    changed.scroll.pointY = -30;
    Core::InputEventIO::apply(changed, old, event);
    SystemInputEvent expected = original;
    expected.type = Type::keyUp;
    expected.flags = 0x100000;
    expected.buttonNumber = 4;
    expected.scroll.lineY = -3;
    expected.scroll.fixedX = -1.25;
    expected.scroll.pointY = -30;
    EXPECT_EQ(event, expected);
}

TEST(InputEventIO, SynthesisedEventsCarryTheProgramMarker)
{
    const auto press = Core::InputEventIO::events(Core::SyntheticInput::keyPress(0, 0));
    ASSERT_EQ(press.size(), 2u);
    EXPECT_EQ(press[0].type, Type::keyDown);
    EXPECT_EQ(press[1].type, Type::keyUp);
    for (const SystemInputEvent& event : press) {
        EXPECT_EQ(event.sourceUserData, Core::InputEventIO::programMarker);
        EXPECT_EQ(event.keyCode, 0);
    }
    EXPECT_EQ(Core::InputEventIO::events(Core::SyntheticInput::keyPress(36, 0x40000))[1].flags, 0x40000u);

    const auto scroll = Core::InputEventIO::events(Core::SyntheticInput::scrollPixels(-12, 3));
    ASSERT_EQ(scroll.size(), 1u);
    EXPECT_EQ(scroll[0].type, Type::scrollWheel);
    EXPECT_EQ(scroll[0].scroll.pointY, -12);
    EXPECT_EQ(scroll[0].scroll.pointX, 3);
    EXPECT_TRUE(scroll[0].scroll.isContinuous);
    EXPECT_EQ(scroll[0].sourceUserData, Core::InputEventIO::programMarker);
}
