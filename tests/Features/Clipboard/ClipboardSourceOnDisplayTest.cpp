#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ClipboardOwnerClient.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Features::Clipboard;

// Run only as the child of the test below: another program that copies,
// naming its window as TESSARY_TEST_WINDOW_CLASS says, or not at all.
TEST(ClipboardCopyingProgramChild, CopiesAndServesUntilItsDisplayGoes)
{
    const QByteArray display = qgetenv("TESSARY_TEST_COPY_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "Only run by ClipboardSourceOnDisplay.ACopyIsFromTheProgramThatHoldsItNeverFromTheOneInFront";
    ClipboardOwnerClient owner(display);
    if (const QByteArray windowClass = qgetenv("TESSARY_TEST_WINDOW_CLASS"); !windowClass.isEmpty())
        owner.nameWindow(windowClass.toLower(), windowClass);
    owner.copy(QByteArrayLiteral("35 characters copied by another one"), false);
    std::printf("copied\n");
    std::fflush(stdout);
    owner.serveUntilClosed();
}

// Copies made by other programs (by xclip, whose window names nothing, or by
// an editor) are labelled with their holder, never with Tessary, which was in
// front the whole time.
TEST(ClipboardSourceOnDisplay, ACopyIsFromTheProgramThatHoldsItNeverFromTheOneInFront)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "Xvfb could not start here";
    const struct {
        const char* windowClass;
        const char* source;
    } cases[] = {
        {"", "another program"},
        {"TessaryTestEditor", "TessaryTestEditor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        ClipboardSettings settings{defaults};
        Platform::Fake::FakeFrontmostApplication frontmost;
        frontmost.bringForward(QStringLiteral("tessary"), QStringLiteral("Tessary"));
        Platform::Fake::FakeSecureInput secureInput;
        QTemporaryDir images;
        Platform::Linux::LinuxPasteboard pasteboard(10000, Platform::Linux::LinuxPasteboard::Source::clipboard,
                                                    display.name());
        ClipboardMonitor monitor(pasteboard, frontmost, secureInput, settings, ClipboardImageStore(images.path()), {});
        std::optional<ClipboardCapture> captured;
        monitor.onCapture = [&](const ClipboardCapture& capture) { captured = capture; };

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TESSARY_TEST_COPY_DISPLAY"), QString::fromUtf8(display.name()));
        environment.insert(QStringLiteral("TESSARY_TEST_WINDOW_CLASS"), QString::fromLatin1(c.windowClass));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=ClipboardCopyingProgramChild.CopiesAndServesUntilItsDisplayGoes")});
        ASSERT_TRUE(eventually([&] {
            program.waitForReadyRead(50);
            return program.readAllStandardOutput().contains("copied") || program.state() == QProcess::NotRunning;
        }, 10000));

        monitor.setLastChangeCount(pasteboard.changeCount() - 1);
        monitor.poll();
        ASSERT_TRUE(eventually([&] { return !monitor.isReading(); }, 10000));
        program.kill();
        program.waitForFinished(3000);
        ASSERT_TRUE(captured);
        EXPECT_EQ(*captured->payload.textValue(), QStringLiteral("35 characters copied by another one"));
        EXPECT_EQ(captured->sourceAppName, QString::fromLatin1(c.source));
        EXPECT_NE(captured->sourceDesktopID, QStringLiteral("tessary"));
    }
}
