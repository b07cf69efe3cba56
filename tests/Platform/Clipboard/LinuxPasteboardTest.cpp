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

TEST(LinuxPasteboard, LendsTheClipboardForATransientTextAndPutsEveryTypeBack)
{
    Platform::Linux::LinuxPasteboard pasteboard;
    auto* held = new QMimeData;
    held->setText(QStringLiteral("what was copied"));
    held->setHtml(QStringLiteral("<b>what was copied</b>"));
    held->setData(QStringLiteral("application/x-own-marker"), QByteArrayLiteral("\x01\x02"));
    QGuiApplication::clipboard()->setMimeData(held);
    const Platform::PasteboardSnapshot kept = pasteboard.snapshot();
    ASSERT_EQ(kept.items.size(), 3);

    bool fetched = false;
    pasteboard.writeTransientText(QStringLiteral("Best regards"), [&] { fetched = true; });
    const Platform::PasteboardReading offered = pasteboard.read(typesOnly);
    EXPECT_TRUE(offered.types.contains(QStringLiteral("org.nspasteboard.TransientType")));
    EXPECT_EQ(offered.contents, std::nullopt);
    EXPECT_EQ(offeredBytes(QStringLiteral("x-kde-passwordManagerHint")), QByteArrayLiteral("secret"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fetched) << "asking what is offered is not taking the text";

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Best regards"));
    EXPECT_FALSE(fetched) << "told only after the reader was answered";
    QCoreApplication::processEvents();
    EXPECT_TRUE(fetched);

    pasteboard.restore(kept);
    EXPECT_EQ(pasteboard.snapshot(), kept);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what was copied"));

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
