#include "Platform/Clipboard/LinuxPasteboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

namespace {

bool typesOnly(const QStringList&)
{
    return false;
}

bool everything(const QStringList&)
{
    return true;
}

QByteArray offeredBytes(const QString& mimeType)
{
    return QGuiApplication::clipboard()->mimeData()->data(mimeType);
}

} // namespace

TEST(LinuxPasteboard, ABusyGuiThreadCostsTheCallerOnlyTheDeadline)
{
    const Platform::Linux::LinuxPasteboard pasteboard(20);
    QGuiApplication::clipboard()->setText(QStringLiteral("waiting"));
    QElapsedTimer clock;
    clock.start();
    std::optional<QString> text = QStringLiteral("unset");
    std::thread worker([&] { text = pasteboard.text(); });
    worker.join(); // this thread serves no events meanwhile
    EXPECT_EQ(text, std::nullopt);
    EXPECT_LT(clock.elapsed(), 2000);
    QCoreApplication::processEvents(); // the late read lands in memory that still exists
    EXPECT_EQ(pasteboard.text(), QStringLiteral("waiting"));
}

// At quit the GUI thread serves no more events: a read waiting on it gives
// up once reads are stopped, not at its deadline ten minutes on.
TEST(LinuxPasteboard, AReadGivesUpOnceReadsAreStopped)
{
    Platform::Linux::LinuxPasteboard pasteboard(600000);
    QGuiApplication::clipboard()->setText(QStringLiteral("waiting"));
    std::optional<QString> text = QStringLiteral("unset");
    std::thread worker([&] { text = pasteboard.text(); });
    pasteboard.stopReads();
    worker.join(); // this thread serves no events meanwhile
    EXPECT_EQ(text, std::nullopt);
    QCoreApplication::processEvents();
}

TEST(LinuxPasteboard, RestoreOffersEveryTypeGivenAndNoneEmptiesTheClipboard)
{
    Platform::Linux::LinuxPasteboard pasteboard;
    pasteboard.restore({{{QStringLiteral("text/plain"), QByteArrayLiteral("what was copied")},
                         {QStringLiteral("text/html"), QByteArrayLiteral("<b>what was copied</b>")},
                         {QStringLiteral("application/x-own-marker"), QByteArrayLiteral("\x01\x02")}}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what was copied"));
    EXPECT_EQ(offeredBytes(QStringLiteral("text/html")), QByteArrayLiteral("<b>what was copied</b>"));
    EXPECT_EQ(offeredBytes(QStringLiteral("application/x-own-marker")), QByteArrayLiteral("\x01\x02"));

    pasteboard.restore({});
    EXPECT_TRUE(pasteboard.read(typesOnly).types.isEmpty()) << "an empty clipboard comes back empty";
}

TEST(LinuxPasteboard, CopiedFilesPasteAsFilesInFileManagers)
{
    Platform::Linux::LinuxPasteboard pasteboard;
    const QString path = QStringLiteral("/home/bob/a plan.pdf");
    ASSERT_TRUE(pasteboard.writeFiles({path}));
    EXPECT_EQ(pasteboard.read(everything).contents, Platform::PasteboardContents::files({path}));
    EXPECT_EQ(offeredBytes(QStringLiteral("x-special/gnome-copied-files")),
              QByteArrayLiteral("copy\nfile:///home/bob/a%20plan.pdf"));
}

TEST(LinuxPasteboard, CountsAndTellsEveryChange)
{
    Platform::Linux::LinuxPasteboard pasteboard;
    QSignalSpy told(&pasteboard, &Platform::Pasteboard::changed);
    const qint64 before = pasteboard.changeCount();
    QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    pasteboard.writeText(QStringLiteral("ours"));
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
    EXPECT_EQ(told.count(), 2);
}
