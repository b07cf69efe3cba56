#include "Support/ClipboardReader.h"
#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

// The person presses the palette's key and types at once; every letter lands
// in the palette's field, in order. The field's text is read back by
// selecting and copying it, as the person could.
TEST(PaletteTyping, KeysTypedRightAfterThePaletteKeyAllReachItsField)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    TemporaryHome home;
    RunningApplication application(home.path(), display.environment());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Palette shortcut settled"), 30000))
        << qPrintable(application.output());

    XTestKeyboard keyboard(display.name());
    keyboard.type({XK_Shift_L, XK_Super_L, XK_space});
    keyboard.typeEach({XK_c, XK_a, XK_l, XK_c, XK_u, XK_l, XK_a, XK_t, XK_o, XK_r});
    keyboard.type({XK_Control_L, XK_a});
    keyboard.type({XK_Control_L, XK_c});

    ClipboardReader clipboard(display.name());
    QByteArray copied;
    EXPECT_TRUE(eventually(
        [&] {
            copied = clipboard.text();
            return copied == "calculator";
        },
        10000))
        << copied.constData() << "\n"
        << qPrintable(application.output());
}
