#include "Platform/Displays/X11DisplaySleep.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

using Platform::Linux::X11DisplaySleep;

TEST(X11DisplaySleep, AnyKeyOrButtonHeldCounts)
{
    uint8_t keys[32] = {};
    EXPECT_FALSE(X11DisplaySleep::anythingHeld(keys, 0));
    // Shift and lock states alone are not a press.
    EXPECT_FALSE(X11DisplaySleep::anythingHeld(keys, 0x0011));
    EXPECT_TRUE(X11DisplaySleep::anythingHeld(keys, 0x0100));
    EXPECT_TRUE(X11DisplaySleep::anythingHeld(keys, 0x1000));
    keys[31] = 0x80;
    EXPECT_TRUE(X11DisplaySleep::anythingHeld(keys, 0));
}

TEST(X11DisplaySleep, WaitsForTheHeldKeyThenAnswersOnce)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    XTestKeyboard keyboard(display.name());
    keyboard.hold(XK_Return);

    X11DisplaySleep sleep(display.name());
    int answers = 0;
    std::optional<Base::Result<void>> answer;
    sleep.sleepWhenReleased([&](Base::Result<void> result) {
        ++answers;
        answer = result;
    });
    EXPECT_FALSE(eventually([&] { return answer.has_value(); }, 300)) << "answered while the key was held";
    keyboard.letGo(XK_Return);
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }));
    eventually([] { return false; }, 150);
    EXPECT_EQ(answers, 1);
    // Xvfb has no power saving to force, and says so.
    EXPECT_EQ(answer->error(), QStringLiteral("The X server cannot put the displays to sleep."));
}
