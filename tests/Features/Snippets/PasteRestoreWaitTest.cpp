#include "Features/Snippets/PasteRestoreWait.h"

#include <gtest/gtest.h>

using Features::Snippets::PasteRestoreWait;

// Ticks on time count whole; a late tick counts as one on time, and a clock
// that steps back counts nothing.
TEST(PasteRestoreWait, CountsOnlyTheTimeTheThreadWasFreeToNotice)
{
    const struct {
        const char* what;
        std::vector<qint64> ticks;
        bool due;
    } cases[] = {
        {"three ticks on time make 300 ms", {100, 200, 300}, true},
        {"two make 200 ms", {100, 200}, false},
        {"one tick 5 s late is 100 ms", {5000}, false},
        {"late ticks each count one", {2000, 4000, 6000}, true},
        {"a step back counts nothing", {100, 50, 150}, false},
    };
    for (const auto& c : cases) {
        PasteRestoreWait wait(300, 0);
        bool due = false;
        for (const qint64 now : c.ticks)
            due = wait.tick(now);
        EXPECT_EQ(due, c.due) << c.what;
    }
}
