#include "Core/InputTap/InputPipeline.h"
#include "RecordingConsumer.h"

#include <gtest/gtest.h>

namespace {

InputEvent keyDown(int64_t keyCode = 0)
{
    InputEvent event;
    event.kind = InputEventKind::keyDown;
    event.keyCode = keyCode;
    return event;
}

} // namespace

TEST(InputPipeline, SortsByOrderThenIdAndRunsInThatOrder)
{
    QStringList ran;
    auto recording = [&ran](QString id, int order) {
        return RecordingConsumer::make({.id = id, .order = order, .answer = [&ran, id](const InputEvent&) {
                                            ran.append(id);
                                            return InputDecision::pass();
                                        }});
    };
    const InputConsumers sorted = InputPipeline::sorted({recording("b", 10), recording("a", 10), recording("c", 5)});
    EXPECT_EQ(idsOf(sorted), QStringList({"c", "a", "b"}));

    const InputPipeline::Outcome outcome = InputPipeline::run(keyDown(), sorted);
    EXPECT_EQ(ran, QStringList({"c", "a", "b"}));
    EXPECT_EQ(outcome, (InputPipeline::Outcome{InputDecision::pass(), std::nullopt}));
    EXPECT_EQ(InputPipeline::run(keyDown(), {}), (InputPipeline::Outcome{InputDecision::pass(), std::nullopt}));
}

TEST(InputPipeline, AnObserversDropIsIgnoredAndTheNextModifierStillDecides)
{
    auto observer = RecordingConsumer::make(
        {.id = "observer", .modifies = false, .order = 0, .answer = [](const InputEvent&) { return InputDecision::drop(); }});
    auto dropper = RecordingConsumer::make(
        {.id = "dropper", .order = 1, .answer = [](const InputEvent&) { return InputDecision::drop(); }});
    auto later = RecordingConsumer::make({.id = "later", .order = 2});

    const InputPipeline::Outcome outcome = InputPipeline::run(keyDown(), {observer, dropper, later});
    EXPECT_EQ(outcome, (InputPipeline::Outcome{InputDecision::drop(), QString("dropper")}));
    EXPECT_EQ(observer->seen().size(), 1u);
    EXPECT_EQ(dropper->seen().size(), 1u);
    EXPECT_TRUE(later->seen().empty()) << "a consumer after a drop does not see the event";
}

TEST(InputPipeline, ModificationsChainAndAChangedKindHidesTheEventFromLaterConsumers)
{
    auto toKeyUp = RecordingConsumer::make({.id = "toKeyUp", .order = 0, .answer = [](const InputEvent& event) {
                                                InputEvent changed = event;
                                                changed.kind = InputEventKind::keyUp;
                                                return InputDecision::modify(changed);
                                            }});
    auto keyDownOnly = RecordingConsumer::make({.id = "keyDownOnly", .order = 1});
    InputPipeline::Outcome outcome = InputPipeline::run(keyDown(), {toKeyUp, keyDownOnly});
    EXPECT_TRUE(keyDownOnly->seen().empty());
    EXPECT_EQ(outcome.decision.kind(), InputDecision::Case::modify);
    EXPECT_EQ(outcome.decision.event().kind, InputEventKind::keyUp);
    EXPECT_EQ(outcome.decidedBy, std::nullopt);

    auto setFlags = [](uint64_t flags) {
        return [flags](const InputEvent& event) {
            InputEvent changed = event;
            changed.flags = flags;
            return InputDecision::modify(changed);
        };
    };
    auto first = RecordingConsumer::make({.id = "first", .order = 0, .answer = setFlags(1)});
    auto second = RecordingConsumer::make({.id = "second", .order = 1, .answer = setFlags(2)});
    outcome = InputPipeline::run(keyDown(), {first, second});
    EXPECT_EQ(second->seen().at(0).flags, 1u) << "the second sees the first one's change";
    EXPECT_EQ(outcome.decision.event().flags, 2u);
    EXPECT_EQ(outcome.decidedBy, std::nullopt);
}

TEST(InputPipeline, AnEmptyReplaceStillEndsTheRun)
{
    auto replacer = RecordingConsumer::make(
        {.id = "replacer", .order = 0, .answer = [](const InputEvent&) { return InputDecision::replace({}); }});
    auto later = RecordingConsumer::make({.id = "later", .order = 1});
    EXPECT_EQ(InputPipeline::run(keyDown(), {replacer, later}),
              (InputPipeline::Outcome{InputDecision::replace({}), QString("replacer")}));
    EXPECT_TRUE(later->seen().empty());
}
