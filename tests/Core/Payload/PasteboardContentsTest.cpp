#include "Core/Payload/PasteboardContents.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"

#include <gtest/gtest.h>

using Platform::Fake::FakePasteboard;

TEST(PasteboardContents, FilesWinOverImagesAndImagesOverText)
{
    FakePasteboard pasteboard;
    EXPECT_FALSE(Core::PasteboardContents::read(pasteboard));

    pasteboard.setText(QString());
    EXPECT_EQ(Core::PasteboardContents::read(pasteboard), Core::PasteboardContents::text(QString()));

    pasteboard.setText(QStringLiteral("caption"));
    pasteboard.setData(QStringLiteral("image/png"), QByteArray());
    pasteboard.setData(QStringLiteral("image/tiff"), QByteArray("II*\0tiff", 8));
    EXPECT_EQ(Core::PasteboardContents::read(pasteboard), Core::PasteboardContents::image(QByteArray("II*\0tiff", 8)));

    pasteboard.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    EXPECT_EQ(Core::PasteboardContents::read(pasteboard), Core::PasteboardContents::image(QByteArray("\x89PNG")));

    pasteboard.setUrls({QUrl(QStringLiteral("https://example.com/")), QUrl::fromLocalFile(QStringLiteral("/home/ann/b c.txt")),
                        QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    EXPECT_EQ(Core::PasteboardContents::read(pasteboard),
              Core::PasteboardContents::files({QStringLiteral("/home/ann/b c.txt"), QStringLiteral("/tmp/a")}));
}

TEST(PasteboardContents, WebAddressesAreNotFiles)
{
    FakePasteboard pasteboard;
    pasteboard.setUrls({QUrl(QStringLiteral("https://example.com/"))});
    pasteboard.setText(QStringLiteral("https://example.com/"));
    EXPECT_EQ(Core::PasteboardContents::read(pasteboard), Core::PasteboardContents::text(QStringLiteral("https://example.com/")));
}
