#include "Platform/Hardware/Processes/ProcessIdSweep.h"

#include <gtest/gtest.h>

#include <tuple>

using Platform::Linux::ProcessIdSweep;
using Plan = ProcessIdSweep::Plan;
using Range = ProcessIdSweep::Range;

namespace {

constexpr qint32 top = ProcessIdSweep::highest;

} // namespace

// Each listing after the first reads the ids handed out since the one two
// listings back and the next fifth of the known ids, with the gaps before
// the next, so that five turns cover every id.
TEST(ProcessIdSweep, ReadsWhatWasHandedOutAndATurnOfTheRest)
{
    const std::vector<qint32> known{1, 2, 10, 20, 30, 40, 50, 60, 70, 80};
    ProcessIdSweep sweep;
    EXPECT_EQ(sweep.next(100, known), (Plan{true, {}, ProcessIdSweep::everyId})) << "the first reads every id";
    const std::tuple<qint32, std::vector<Range>, Range, const char*> listings[] = {
        {100, {}, {0, 9}, "nothing handed out"},
        {120, {{101, 120}}, {10, 29}, "ids 101 to 120 handed out"},
        {130, {{101, 130}}, {30, 49}, "those of the listing before again"},
        {130, {{121, 130}}, {50, 69}, "the listing before's alone"},
        {5, {{131, top}, {0, 5}}, {70, top}, "past the top, from the bottom again; the last turn runs to the top"},
        {5, {{131, top}, {0, 5}}, {0, 9}, "the turns start again"},
        {5, {}, {10, 29}, "still"},
    };
    for (const auto& [cursor, handedOut, turn, what] : listings)
        EXPECT_EQ(sweep.next(cursor, known), (Plan{false, handedOut, turn})) << what;
}

TEST(ProcessIdSweep, TurnsCoverEveryIdHoweverFewAreKnown)
{
    for (const std::vector<qint32>& known : {std::vector<qint32>{}, std::vector<qint32>{7}, std::vector<qint32>{1, 2, 3}}) {
        ProcessIdSweep sweep;
        sweep.next(1, known);
        qint32 next = 0;
        // Each turn starts where the one before stopped, until one reaches the top.
        for (int turn = 0; turn < 5 && next >= 0; ++turn) {
            const Range range = sweep.next(1, known).turn;
            EXPECT_EQ(range.first, next);
            EXPECT_LE(range.first, range.last);
            next = range.last == top ? -1 : range.last + 1;
        }
        EXPECT_EQ(next, -1) << known.size() << " known";
    }
}
