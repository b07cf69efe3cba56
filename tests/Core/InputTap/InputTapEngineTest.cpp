#include "Core/InputTap/InputEventIO.h"
#include "Core/InputTap/InputTapEngine.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "RecordingConsumer.h"

#include <gtest/gtest.h>

using Platform::SystemInputEvent;
using Platform::Fake::FakeInputTapMaker;
namespace Type = Platform::SystemEventType;

namespace {

SystemInputEvent key(uint32_t type, int64_t keyCode, uint64_t flags = 0)
{
    SystemInputEvent event;
    event.type = type;
    event.keyCode = keyCode;
    event.flags = flags;
    return event;
}

class InputTapEngineTest : public ::testing::Test {
protected:
    Core::InputTapStatusMap install(const Core::InputConsumers& consumers) { return engine.install(consumers, context()); }

    Core::InputTapContext context()
    {
        return {nullptr, [this](const Core::SyntheticInput& input) {
                    for (const SystemInputEvent& event : Core::InputEventIO::events(input))
                        maker.post(event);
                }};
    }

    FakeInputTapMaker maker;
    Core::InputTapEngine engine{maker};
};

const Core::InputTapStatus off = Core::InputTapStatus::off();
const Core::InputTapStatus listening = Core::InputTapStatus::running(true);
const Core::InputTapStatus modifying = Core::InputTapStatus::running(false);

} // namespace

TEST_F(InputTapEngineTest, MakesOneTapPerLocationAndKeepsItWhileMaskAndModeStay)
{
    auto hidKeys = RecordingConsumer::make({.id = "keys", .location = Platform::InputTapLocation::hid});
    Core::InputTapStatusMap status = install({hidKeys});
    EXPECT_EQ(status, (Core::InputTapStatusMap{{Platform::InputTapLocation::session, off}, {Platform::InputTapLocation::hid, modifying}}));
    ASSERT_EQ(maker.taps().size(), 1u);
    EXPECT_EQ(maker.taps()[0].location, Platform::InputTapLocation::hid);
    EXPECT_EQ(maker.taps()[0].mask, 1u << Type::keyDown);
    EXPECT_FALSE(maker.taps()[0].listenOnly);

    install({hidKeys});
    EXPECT_EQ(maker.tapsMade(), 1) << "the same consumers again make no second tap";
    EXPECT_EQ(hidKeys->attached(), 1);

    // Another consumer with the same kinds and mode swaps the list in place.
    auto second = RecordingConsumer::make({.id = "second", .location = Platform::InputTapLocation::hid});
    install({hidKeys, second});
    EXPECT_EQ(maker.tapsMade(), 1);
    EXPECT_EQ(second->attached(), 1);
    maker.deliver(Platform::InputTapLocation::hid, key(Type::keyDown, 1));
    EXPECT_EQ(second->seen().size(), 1u);
}

TEST_F(InputTapEngineTest, AWiderMaskOrAChangedModeRecreatesTheTap)
{
    auto keys = RecordingConsumer::make({.id = "keys"});
    auto moves = RecordingConsumer::make({.id = "moves", .kinds = {Core::InputEventKind::mouseMoved}, .modifies = false});
    install({keys});

    EXPECT_EQ(install({keys, moves}).at(Platform::InputTapLocation::session), modifying);
    EXPECT_EQ(engine.tapsMade(), 2);
    EXPECT_EQ(engine.tapsRemoved(), 1);
    ASSERT_EQ(maker.taps().size(), 1u);
    EXPECT_EQ(maker.taps()[0].mask, (1u << Type::keyDown) | (1u << Type::mouseMoved));

    // Without its only modifying consumer the location listens only.
    EXPECT_EQ(install({moves}).at(Platform::InputTapLocation::session), listening);
    EXPECT_EQ(keys->detached(), 1);
    EXPECT_EQ(moves->attached(), 1);
    ASSERT_EQ(maker.taps().size(), 1u);
    EXPECT_TRUE(maker.taps()[0].listenOnly);
    EXPECT_EQ(engine.tapsMade(), 3);
}

TEST_F(InputTapEngineTest, RunsARecordedSequenceThroughTheConsumersAndCarriesOutTheirDecisions)
{
    const int64_t escape = 0x35, tab = 0x30, letterA = 0x00, letterB = 0x0B;
    QStringList ran;
    auto note = [&ran](const QString& id) { ran.append(id); };
    auto observer = RecordingConsumer::make(
        {.id = "observer", .modifies = false, .order = -1, .answer = [&](const Core::InputEvent&) {
             note("observer");
             return Core::InputDecision::drop();
         }});
    auto swallower = RecordingConsumer::make({.id = "swallower", .order = 0, .answer = [&](const Core::InputEvent& event) {
                                                  note("swallower");
                                                  return event.keyCode == escape ? Core::InputDecision::drop()
                                                                                 : Core::InputDecision::pass();
                                              }});
    auto modifier = RecordingConsumer::make({.id = "modifier", .order = 1, .answer = [&](const Core::InputEvent& event) {
                                                 note("modifier");
                                                 Core::InputEvent changed = event;
                                                 changed.flags |= ModifierFlags::command;
                                                 changed.keyCode = 99; // never written back
                                                 return event.keyCode == tab ? Core::InputDecision::modify(changed)
                                                                             : Core::InputDecision::pass();
                                             }});
    auto replacer = RecordingConsumer::make({.id = "replacer", .order = 2, .answer = [&](const Core::InputEvent& event) {
                                                 note("replacer");
                                                 return event.keyCode == letterA
                                                     ? Core::InputDecision::replace({Core::SyntheticInput::keyPress(letterB, 0)})
                                                     : Core::InputDecision::pass();
                                             }});
    install({replacer, modifier, swallower, observer});

    EXPECT_EQ(maker.deliver(Platform::InputTapLocation::session, key(Type::keyDown, escape)), std::nullopt);
    EXPECT_EQ(ran, QStringList({"observer", "swallower"}));

    ran.clear();
    const std::optional<SystemInputEvent> tabbed = maker.deliver(Platform::InputTapLocation::session, key(Type::keyDown, tab));
    ASSERT_TRUE(tabbed);
    EXPECT_EQ(tabbed->flags, ModifierFlags::command);
    EXPECT_EQ(tabbed->keyCode, tab);
    EXPECT_EQ(ran, QStringList({"observer", "swallower", "modifier", "replacer"}));

    ran.clear();
    EXPECT_EQ(maker.deliver(Platform::InputTapLocation::session, key(Type::keyDown, letterA)), std::nullopt);
    EXPECT_EQ(ran, QStringList({"observer", "swallower", "modifier", "replacer"}));
    const std::vector<SystemInputEvent> made = maker.synthesised();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].type, Type::keyDown);
    EXPECT_EQ(made[1].type, Type::keyUp);
    EXPECT_EQ(made[0].keyCode, letterB);

    // The poster's input passes the tap without reaching a consumer.
    ran.clear();
    swallower->context().poster(Core::SyntheticInput::keyPress(escape, 0));
    EXPECT_TRUE(ran.isEmpty()) << "the program's own input is never run through its consumers";
    EXPECT_EQ(maker.synthesised().size(), 4u) << "and is not swallowed by the tap either";

    EXPECT_EQ(engine.counts().value("swallower"), 1);
    EXPECT_EQ(engine.counts().value("replacer"), 1);
    EXPECT_FALSE(engine.counts().contains("observer"));
}

TEST_F(InputTapEngineTest, ReplacementsThatMakeNoEventLeaveTheTappedEvent)
{
    auto replacer = RecordingConsumer::make(
        {.id = "replacer", .answer = [](const Core::InputEvent&) { return Core::InputDecision::replace({}); }});
    install({replacer});
    EXPECT_TRUE(maker.deliver(Platform::InputTapLocation::session, key(Type::keyDown, 1)));
    EXPECT_TRUE(engine.counts().isEmpty());
}

TEST_F(InputTapEngineTest, ATapSwitchedOffByTheSystemIsSwitchedOnAgain)
{
    auto swallower = RecordingConsumer::make(
        {.id = "swallower", .answer = [](const Core::InputEvent&) { return Core::InputDecision::drop(); }});
    install({swallower});

    maker.disable(Platform::InputTapLocation::session, Type::tapDisabledByTimeout);
    EXPECT_TRUE(maker.taps()[0].enabled);
    maker.disable(Platform::InputTapLocation::session, Type::tapDisabledByUserInput);
    EXPECT_TRUE(maker.taps()[0].enabled);
    EXPECT_EQ(engine.reenabled(), 2);
    EXPECT_EQ(maker.deliver(Platform::InputTapLocation::session, key(Type::keyDown, 1)), std::nullopt)
        << "the re-enabled tap swallows again";
}

TEST_F(InputTapEngineTest, RefusedTapsAreReportedAndTheirConsumersStillAttached)
{
    maker.setRefusing(true);
    auto keys = RecordingConsumer::make({.id = "keys"});
    EXPECT_EQ(install({keys}), (Core::InputTapStatusMap{{Platform::InputTapLocation::session, Core::InputTapStatus::refused()},
                                                  {Platform::InputTapLocation::hid, off}}));
    EXPECT_EQ(keys->attached(), 1);

    maker.setRefusing(false);
    EXPECT_EQ(install({keys}).at(Platform::InputTapLocation::session), modifying) << "the next install tries again";
    EXPECT_EQ(keys->attached(), 1);
}

TEST_F(InputTapEngineTest, AnEmptyInstallRemovesEveryTapAndDetachesEveryConsumer)
{
    auto session = RecordingConsumer::make({.id = "session"});
    auto hid = RecordingConsumer::make({.id = "hid", .location = Platform::InputTapLocation::hid, .modifies = false});
    install({session, hid});
    ASSERT_EQ(maker.taps().size(), 2u);

    EXPECT_EQ(install({}), (Core::InputTapStatusMap{{Platform::InputTapLocation::session, off}, {Platform::InputTapLocation::hid, off}}));
    EXPECT_TRUE(maker.taps().empty());
    EXPECT_EQ(session->detached(), 1);
    EXPECT_EQ(hid->detached(), 1);
    EXPECT_EQ(engine.tapsRemoved(), 2);
}
