#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/PlainPaste.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ClipboardOwnerClient.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::Clipboard;

namespace {

constexpr char plainPasteDisplay[] = "TESSARY_PLAIN_PASTE_DISPLAY";

} // namespace

// The palette's plain paste on a real display: another program's HTML copy,
// recorded once, is rewritten as its plain text and pasted; the rewrite is
// not recorded as a second copy. The clipboard is the X server's, so this
// runs in a copy of the program drawing on Xvfb.
TEST(PlainPasteOnDisplay, RewritesAnHtmlCopyAndLeavesTheHistoryAsItWas)
{
    DisplayProcess::run(QStringLiteral("PlainPasteOnDisplayChild.InTheDisplaysOwnProcess"), plainPasteDisplay);
}

TEST(PlainPasteOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(plainPasteDisplay))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(plainPasteDisplay);
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    ClipboardSettings settings{defaults};
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    const QString images = folder.filePath(QStringLiteral("clipboard-images"));
    Platform::Linux::LinuxPasteboard pasteboard(5000, Platform::Linux::LinuxPasteboard::Source::clipboard,
                                                displayName);
    ClipboardStore history{folder.path(), ClipboardImageStore(images)};
    ClipboardMonitor monitor{pasteboard, frontmost, secureInput, settings, ClipboardImageStore(images), {}};
    QDateTime clock(QDate(2026, 6, 1), QTime(9, 0), QTimeZone::utc());
    ClipboardHistoryService service{history, monitor, settings, [&clock] { return clock; }};
    service.finishLoading();
    Paster paster{pasteboard, frontmost, input, layout, permissions, [] { return false; }};
    paster.setActivationDelay(0);
    paster.setModifierPolling(1, 40);
    int pasted = 0;
    QObject::connect(&paster, &Paster::pasted, [&pasted] { ++pasted; });
    frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 5);

    // A browser that copied a rich text: it offers it only as text/html.
    ClipboardOwnerClient copier(displayName);
    copier.copyAs({{"text/html", "<p><b>Quarterly</b> &amp; <i>plain</i></p>"}});
    copier.serveInBackground();
    const auto readOnce = [&] {
        monitor.poll();
        return eventually([&] { return !monitor.isReading(); }, 10000);
    };
    ASSERT_TRUE(readOnce());
    const qsizetype recorded = service.entries().size();

    PlainPaste::run(paster, monitor);
    ASSERT_TRUE(eventually([&] { return pasted == 1; }, 10000));
    // The copier hears of losing the clipboard on its own thread, after the paste.
    EXPECT_TRUE(eventually([&] { return !copier.owns(); })) << "the rewrite took the clipboard over";
    EXPECT_EQ(pasteboard.text(), QStringLiteral("Quarterly & plain"));
    EXPECT_FALSE(input.synthesised().empty()) << "the paste's key was typed";

    clock = clock.addSecs(5);
    ASSERT_TRUE(readOnce());
    EXPECT_EQ(service.entries().size(), recorded) << "the rewrite was recorded as a copy";
}
