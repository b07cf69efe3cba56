#include "Core/InputTap/InputPipeline.h"
#include "RecordingConsumer.h"

#include <gtest/gtest.h>

namespace {

Core::InputEvent keyDown(int64_t keyCode = 0)
{
    Core::InputEvent event;
    event.kind = Core::InputEventKind::keyDown;
    event.keyCode = keyCode;
    return event;
}

} // namespace

TEST(InputPipeline, SortsByOrderThenIdAndRunsInThatOrder)
{
    QStringList ran;
    auto recording = [&ran](QString id, int order) {
        return RecordingConsumer::make({.id = id, .order = order, .answer = [&ran, id](const Core::InputEvent&) {
                                            ran.append(id);
                                            return Core::InputDecision::pass();
                                        }});
    };
    const Core::InputConsumers sorted = Core::InputPipeline::sorted({recording("b", 10), recording("a", 10), recording("c", 5)});
    EXPECT_EQ(idsOf(sorted), QStringList({"c", "a", "b"}));

    const Core::InputPipeline::Outcome outcome = Core::InputPipeline::run(keyDown(), sorted);
    EXPECT_EQ(ran, QStringList({"c", "a", "b"}));
    EXPECT_EQ(outcome, (Core::InputPipeline::Outcome{Core::InputDecision::pass(), std::nullopt}));
    EXPECT_EQ(Core::InputPipeline::run(keyDown(), {}), (Core::InputPipeline::Outcome{Core::InputDecision::pass(), std::nullopt}));
}

TEST(InputPipeline, AnObserversDropIsIgnoredAndTheNextModifierStillDecides)
{
    auto observer = RecordingConsumer::make(
        {.id = "observer", .modifies = false, .order = 0, .answer = [](const Core::InputEvent&) { return Core::InputDecision::drop(); }});
    auto dropper = RecordingConsumer::make(
        {.id = "dropper", .order = 1, .answer = [](const Core::InputEvent&) { return Core::InputDecision::drop(); }});
    auto later = RecordingConsumer::make({.id = "later", .order = 2});

    const Core::InputPipeline::Outcome outcome = Core::InputPipeline::run(keyDown(), {observer, dropper, later});
    EXPECT_EQ(outcome, (Core::InputPipeline::Outcome{Core::InputDecision::drop(), QString("dropper")}));
    EXPECT_EQ(observer->seen().size(), 1u);
    EXPECT_EQ(dropper->seen().size(), 1u);
    EXPECT_TRUE(later->seen().empty()) << "a consumer after a drop does not see the event";
}

TEST(InputPipeline, ModificationsChainAndAChangedKindHidesTheEventFromLaterConsumers)
{
    auto toKeyUp = RecordingConsumer::make({.id = "toKeyUp", .order = 0, .answer = [](const Core::InputEvent& event) {
                                                Core::InputEvent changed = event;
                                                changed.kind = Core::InputEventKind::keyUp;
                                                return Core::InputDecision::modify(changed);
                                            }});
    auto keyDownOnly = RecordingConsumer::make({.id = "keyDownOnly", .order = 1});
    Core::InputPipeline::Outcome outcome = Core::InputPipeline::run(keyDown(), {toKeyUp, keyDownOnly});
    EXPECT_TRUE(keyDownOnly->seen().empty());
    EXPECT_EQ(outcome.decision.kind(), Core::InputDecision::Case::modify);
    EXPECT_EQ(outcome.decision.event().kind, Core::InputEventKind::keyUp);
    EXPECT_EQ(outcome.decidedBy, std::nullopt);

    auto setFlags = [](uint64_t flags) {
        return [flags](const Core::InputEvent& event) {
            Core::InputEvent changed = event;
            changed.flags = flags;
            return Core::InputDecision::modify(changed);
        };
    };
    auto first = RecordingConsumer::make({.id = "first", .order = 0, .answer = setFlags(1)});
    auto second = RecordingConsumer::make({.id = "second", .order = 1, .answer = setFlags(2)});
    outcome = Core::InputPipeline::run(keyDown(), {first, second});
    EXPECT_EQ(second->seen().at(0).flags, 1u) << "the second sees the first one's change";
    EXPECT_EQ(outcome.decision.event().flags, 2u);
    EXPECT_EQ(outcome.decidedBy, std::nullopt);
}

TEST(InputPipeline, AnEmptyReplaceStillEndsTheRun)
{
    auto replacer = RecordingConsumer::make(
        {.id = "replacer", .order = 0, .answer = [](const Core::InputEvent&) { return Core::InputDecision::replace({}); }});
    auto later = RecordingConsumer::make({.id = "later", .order = 1});
    EXPECT_EQ(Core::InputPipeline::run(keyDown(), {replacer, later}),
              (Core::InputPipeline::Outcome{Core::InputDecision::replace({}), QString("replacer")}));
    EXPECT_TRUE(later->seen().empty());
}
