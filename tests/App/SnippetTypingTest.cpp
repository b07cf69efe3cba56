#include "Base/Files/ApplicationSupport.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/ClipboardReader.h"
#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/StoreFolder.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"


#include <X11/keysym.h>

#include <gtest/gtest.h>

// With snippets switched on, a trigger typed into a window of the display
// (here the palette's field) is replaced by its expansion, typed as keys
// through the application's own input backends; the clipboard keeps what was
// copied. The field's text is read back by selecting and copying it, as the
// person could.
TEST(SnippetTyping, ATriggerTypedInAWindowBecomesItsExpansion)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    TemporaryHome home;
    {
        Platform::Linux::FileUserDefaults settings(Base::ApplicationSupport::configurationDirectory()
                                                   + QStringLiteral("/settings.plist"));
        settings.setObject(QStringLiteral("snippets.enabled"), true);
        settings.flush();
    }
    StoreFolder::write(Base::ApplicationSupport::directory() + QStringLiteral("/snippets.json"),
                       R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","trigger":";sig",)"
                       R"("expansion":"Best regards","isEnabled":true}])");

    RunningApplication application(home.path(), display.environment());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Snippet expansion started"), 30000))
        << qPrintable(application.output());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Palette shortcut settled"), 10000));

    XTestKeyboard keyboard(display.name());
    keyboard.type({XK_Shift_L, XK_Super_L, XK_space});
    ClipboardReader clipboard(display.name());
    QByteArray copied;
    const auto fieldHolds = [&](const QByteArray& text) {
        return eventually(
            [&] {
                keyboard.type({XK_Control_L, XK_a});
                keyboard.type({XK_Control_L, XK_c});
                copied = clipboard.text();
                return copied == text;
            },
            15000);
    };
    // A letter typed while the palette opens would be lost.
    ASSERT_TRUE(eventually([&] { return keyboard.focusedTitle() == "Command Palette"; }, 15000))
        << keyboard.focusedTitle().constData();
    keyboard.typeEach({XK_x});
    keyboard.type({XK_Control_L, XK_a});
    keyboard.type({XK_Control_L, XK_c});
    ASSERT_TRUE(eventually([&] { return (copied = clipboard.text()) == "x"; }, 15000))
        << copied.constData() << "\n" << qPrintable(application.output());

    keyboard.typeEach({XK_End, XK_semicolon, XK_s, XK_i, XK_g});
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Expanded a snippet"), 10000)) << qPrintable(application.output());
    EXPECT_EQ(clipboard.text(), "x") << "the expansion neither lent nor wrote the clipboard";
    EXPECT_TRUE(fieldHolds("xBest regards")) << copied.constData() << "\n" << qPrintable(application.output());
}
