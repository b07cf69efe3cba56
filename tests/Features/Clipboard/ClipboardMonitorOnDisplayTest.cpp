#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ClipboardOwnerClient.h"
#include "Support/Eventually.h"
#include "Support/LongestEventLoopPause.h"
#include "Support/VirtualDisplay.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Features::Clipboard;

namespace {

// The pieces another program hands a large copy over in.
constexpr qsizetype ownerPieceBytes = 256 * 1024;

} // namespace

// The monitor reads another program's copy on its own queue over a
// connection of its own: the GUI thread keeps turning however large the copy,
// and a copy over the limit is not transferred, or not kept once its owner
// sends more than it announced.
TEST(ClipboardMonitorOnDisplay, AHugeCopyNeitherStallsTheGuiThreadNorIsKept)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    constexpr qint64 limitBytes = 3 * ClipboardMonitor::longestText;
    struct Case {
        const char* name;
        qsizetype size;
        qint64 announced;
        bool kept;
        qint64 mostSent;
    };
    const Case cases[] = {
        // Taken once: the history's read is also what the clipboard's offer
        // keeps of a short text.
        {"a small copy, whole", 1000, 1000, true, 1000},
        {"a copy in pieces", 3'000'000, 3'000'000, true, 3'000'000},
        {"100 MB, announced", 100'000'000, 100'000'000, false, 0},
        {"100 MB, announced as 1 MB", 100'000'000, 1'000'000, false, limitBytes + ownerPieceBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        ClipboardSettings settings{defaults};
        Platform::Fake::FakeFrontmostApplication frontmost;
        Platform::Fake::FakeSecureInput secureInput;
        QTemporaryDir images;
        Platform::Linux::LinuxPasteboard pasteboard(10000, Platform::Linux::LinuxPasteboard::Source::clipboard,
                                                    display.name());
        ClipboardMonitor monitor(pasteboard, frontmost, secureInput, settings, ClipboardImageStore(images.path()), {});
        monitor.setReadTimeout(20000);
        std::optional<qsizetype> keptSize;
        monitor.onCapture = [&](const ClipboardCapture& capture) { keptSize = capture.payload.textValue()->size(); };
        ClipboardOwnerClient owner(display.name());
        owner.handInPieces(ownerPieceBytes, c.announced);
        owner.copyAs({{"UTF8_STRING", QByteArray(c.size, 'a')}});
        owner.serveInBackground();

        const LongestEventLoopPause pause;
        monitor.setLastChangeCount(pasteboard.changeCount() - 1);
        monitor.poll();
        ASSERT_TRUE(eventually([&] { return !monitor.isReading(); }, 20000));

        EXPECT_EQ(keptSize, c.kept ? std::optional<qsizetype>(c.size) : std::nullopt);
        if (c.size <= Platform::PasteboardOffer::longestText) {
            EXPECT_EQ(pasteboard.offer().text, QString(c.size, u'a')) << "the offer keeps what the history read";
        }
        EXPECT_LE(owner.sent(), c.mostSent);
        EXPECT_LT(pause.milliseconds(), 100);
    }
}
