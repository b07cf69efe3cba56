#include "Features/Timers/TimerStateJson.h"

#include "Support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Features::Timers;

namespace {

QByteArray fuzzSeed(const char* name)
{
    QFile file(fuzzRoot() + QStringLiteral("/timer_state/seeds/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TimerStateJson, FullStateRoundTripsInTheStoredLayout)
{
    const QByteArray full = fuzzSeed("full.json");
    const std::optional<TimerState> state = TimerStateJson::decode(full);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->timers[0].label, QStringLiteral("tea"));
    EXPECT_EQ(state->timers[1].id, QUuid::fromString(QStringLiteral("5C3A9B1E-2D4F-4E6A-8B7C-1D2E3F4A5B6C")));
    EXPECT_EQ(state->focus->phase, FocusPhase::longRest);
    EXPECT_EQ(state->focusDurations.at(1772442000), 1800);
    // Upper-case ids, keys in their order, optionals left out: the seed as written, bar the id's case.
    EXPECT_EQ(TimerStateJson::encode(*state), QByteArray(full).replace("5c3a9b1e-2d4f-4e6a-8b7c-1d2e3f4a5b6c", "5C3A9B1E-2D4F-4E6A-8B7C-1D2E3F4A5B6C"));
}

TEST(TimerStateJson, EmptyObjectIsAnEmptyStateAndNewStateWritesOnlyWhatIsAlways)
{
    EXPECT_EQ(TimerStateJson::decode("{}"), TimerState{});
    EXPECT_EQ(TimerStateJson::decode(R"({"timers":null,"stopwatch":null,"focus":null})"), TimerState{});
    EXPECT_EQ(TimerStateJson::encode(TimerState{}), QByteArray(R"({"timers":[],"stopwatch":{"accumulated":0,"laps":[]},"completedFocus":[],"focusDurations":[]})"));
}

TEST(TimerStateJson, AnyMalformedPartFailsTheWholeDocument)
{
    const char* const documents[] = {
        "[]",
        "{\"timers\":{}}",
        R"({"timers":[{"id":"not-a-uuid","duration":60}]})",
        R"({"timers":[{"id":"{0F8E1C52-6B4A-4C1E-9D3B-2A7F5E9C1D04}","duration":60}]})",
        R"({"timers":[{"id":"0F8E1C52-6B4A-4C1E-9D3B-2A7F5E9C1D0X","duration":60}]})",
        R"({"timers":[{"id":"0F8E1C52-6B4A-4C1E-9D3B-2A7F5E9C1D04"}]})",
        R"({"timers":[{"id":"0F8E1C52-6B4A-4C1E-9D3B-2A7F5E9C1D04","duration":60,"label":5}]})",
        R"({"timers":[{"id":"0F8E1C52-6B4A-4C1E-9D3B-2A7F5E9C1D04","duration":60,"endDate":-1}]})",
        R"({"stopwatch":{"accumulated":0}})",
        R"({"stopwatch":{"laps":[]}})",
        R"({"focus":{"phase":"work","phaseDuration":1}})",
        R"({"completedFocus":{}})",
        R"({"focusDurations":[-1,1500]})",
        R"({"stopwatch":{"accumulated":1e400,"laps":[]}})",
        R"({"focus":{"phase":"nap","phaseDuration":1,"breakDuration":0}})",
        R"({"focus":{"phase":"work","phaseDuration":1,"breakDuration":0,"longBreakEvery":2.5}})",
        R"({"focus":{"phase":"work","phaseDuration":1,"breakDuration":0,"longBreakEvery":1e12}})",
        R"({"completedFocus":[1e300]})",
        R"({"completedFocus":["1"]})",
        R"({"focusDurations":[1772442000,1500,1772445600]})",
        R"({"focusCycle":{"completed":-1,"lastWorkEnd":1772442000}})",
        R"({"focusCycle":{"completed":1}})",
    };
    for (const char* document : documents)
        EXPECT_FALSE(TimerStateJson::decode(document)) << document;
}

TEST(TimerStateJson, ValuesAtTheirBoundsAreKept)
{
    const auto state = TimerStateJson::decode(R"({"timers":[
        {"id":"0F8E1C52-6B4A-4C1E-9D3B-2A7F5E9C1D04","duration":10000000000,"endDate":0},
        {"id":"5C3A9B1E-2D4F-4E6A-8B7C-1D2E3F4A5B6C","duration":-10000000000,"endDate":253402300799}]})");
    ASSERT_TRUE(state);
    ASSERT_EQ(state->timers.size(), 2);
    EXPECT_EQ(state->timers[0].duration, 1e10);
    EXPECT_EQ(state->timers[0].endDate, 0);
    EXPECT_EQ(state->timers[1].duration, -1e10);
    EXPECT_EQ(state->timers[1].endDate, 253402300799.0);
}
