#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Support/Eventually.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

void putOnClipboard(const QList<QUrl>& urls, const QByteArray& png, const QString& text)
{
    auto* mime = new QMimeData;
    if (!urls.isEmpty())
        mime->setUrls(urls);
    if (!png.isEmpty())
        mime->setData(QStringLiteral("image/png"), png);
    if (!text.isNull())
        mime->setText(text);
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Reads on a worker thread while this (GUI) thread keeps serving events.
std::optional<Platform::PasteboardContents> contentsOf(const Platform::Linux::LinuxPasteboard& pasteboard)
{
    return pasteboard.read([](const QStringList&) { return true; }).contents;
}

std::optional<Platform::PasteboardContents> readFromWorker(const Platform::Linux::LinuxPasteboard& pasteboard)
{
    std::optional<Platform::PasteboardContents> contents;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
        contents = contentsOf(pasteboard);
        finished = true;
    });
    const bool done = eventually([&] { return finished.load(); });
    worker.join();
    EXPECT_TRUE(done);
    return contents;
}

} // namespace

TEST(PasteboardContentsOnLinux, ReadsTheClipboardFromAnyThreadInThePayloadsOrder)
{
    const Platform::Linux::LinuxPasteboard pasteboard;
    const Platform::PasteboardContents twoFiles =
        Platform::PasteboardContents::files({QStringLiteral("/tmp/one two"), QStringLiteral("/tmp/three")});
    putOnClipboard({QUrl::fromLocalFile(QStringLiteral("/tmp/one two")), QUrl::fromLocalFile(QStringLiteral("/tmp/three"))},
                   QByteArray("\x89PNG"), QStringLiteral("x"));
    EXPECT_EQ(readFromWorker(pasteboard), twoFiles);
    EXPECT_EQ(contentsOf(pasteboard), twoFiles);

    // A capture copied with the file it was saved to is its picture.
    putOnClipboard({QUrl::fromLocalFile(QStringLiteral("/tmp/capture-1.png"))}, QByteArray("\x89PNG"), QString());
    EXPECT_EQ(readFromWorker(pasteboard), Platform::PasteboardContents::image(QByteArray("\x89PNG")));

    putOnClipboard({}, QByteArray("\x89PNG"), QStringLiteral("x"));
    EXPECT_EQ(readFromWorker(pasteboard), Platform::PasteboardContents::image(QByteArray("\x89PNG")));

    putOnClipboard({}, {}, QString(""));
    EXPECT_EQ(readFromWorker(pasteboard), Platform::PasteboardContents::text(QString()));

    // A list of web addresses alone is neither files nor text.
    putOnClipboard({QUrl(QStringLiteral("https://example.com/"))}, {}, QString());
    EXPECT_EQ(readFromWorker(pasteboard), std::nullopt);
}
