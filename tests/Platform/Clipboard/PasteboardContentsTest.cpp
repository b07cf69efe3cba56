#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Clipboard/PasteboardContents.h"

#include <gtest/gtest.h>

using Platform::Fake::FakePasteboard;
using Platform::PasteboardContents;

namespace {

std::optional<PasteboardContents> contentsOf(const FakePasteboard& pasteboard)
{
    return pasteboard.read([](const QStringList&) { return true; }).contents;
}

} // namespace

TEST(PasteboardContents, FilesWinOverImagesAndImagesOverText)
{
    FakePasteboard pasteboard;
    EXPECT_FALSE(contentsOf(pasteboard));

    pasteboard.setText(QString());
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::text(QString()));

    pasteboard.setText(QStringLiteral("caption"));
    pasteboard.setData(QStringLiteral("image/png"), QByteArray());
    pasteboard.setData(QStringLiteral("image/tiff"), QByteArray("II*\0tiff", 8));
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::image(QByteArray("II*\0tiff", 8)));

    pasteboard.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::image(QByteArray("\x89PNG")));

    pasteboard.setUrls({QUrl(QStringLiteral("https://example.com/")), QUrl::fromLocalFile(QStringLiteral("/home/ann/b c.txt")),
                        QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::files({QStringLiteral("/home/ann/b c.txt"), QStringLiteral("/tmp/a")}));

    // One file offered with its own picture is the picture; alone, the file.
    pasteboard.setUrls({QUrl::fromLocalFile(QStringLiteral("/run/user/1000/capture-1.png"))});
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::image(QByteArray("\x89PNG")));
    pasteboard.clear();
    pasteboard.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/ann/photo.png"))});
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::files({QStringLiteral("/home/ann/photo.png")}));
}

TEST(PasteboardContents, WebAddressesAreNotFiles)
{
    FakePasteboard pasteboard;
    pasteboard.setUrls({QUrl(QStringLiteral("https://example.com/"))});
    pasteboard.setText(QStringLiteral("https://example.com/"));
    EXPECT_EQ(contentsOf(pasteboard), PasteboardContents::text(QStringLiteral("https://example.com/")));
}

// Each kind is asked for only when none before it was there.
TEST(PasteboardContents, AsksForNoMoreThanItTakes)
{
    QStringList asked;
    const auto contents = PasteboardContents::firstOf(
        [&] {
            asked.append(QStringLiteral("urls"));
            return QList<QUrl>();
        },
        [&](const QString& mimeType) {
            asked.append(mimeType);
            return mimeType == QLatin1String("image/png") ? QByteArray("\x89PNG") : QByteArray();
        },
        [&] {
            asked.append(QStringLiteral("text"));
            return std::optional<QString>(QStringLiteral("caption"));
        });
    EXPECT_EQ(contents, PasteboardContents::image(QByteArray("\x89PNG")));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("urls"), QStringLiteral("image/png")}));
}
