#include "Features/Shelf/ShelfDrop.h"
#include "Features/Shelf/ShelfSelection.h"
#include "Features/Shelf/ShelfTileGesture.h"

#include <gtest/gtest.h>

#include <QMimeData>

using Features::Shelf::ShelfDrop;
using Features::Shelf::ShelfIncoming;
using Features::Shelf::ShelfSelection;

namespace {

QByteArray shelfDropUtf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

TEST(ShelfDrop, EachItemIsAFileThenAnImageThenAnAddressThenAText)
{
    const struct {
        const char* name;
        QList<std::pair<QString, QByteArray>> offered;
        QList<ShelfIncoming> expected;
    } cases[] = {
        {"a file wins over image bytes",
         {{"text/uri-list", "file:///home/ann/x/../shot.tiff\r\n"}, {"image/tiff", "TIFF"}},
         {ShelfIncoming::file("/home/ann/shot.tiff")}},
        {"localhost is this computer", {{"text/uri-list", "file://localhost/tmp/a%20b"}}, {ShelfIncoming::file("/tmp/a b")}},
        {"above the root is the root",
         {{"text/uri-list", "file:///../etc/../../passwd\r\nfile:///..\r\nfile:///a/../../..%2F..\r\n"}},
         {ShelfIncoming::file("/passwd"), ShelfIncoming::file("/"), ShelfIncoming::file("/")}},
        {"image bytes win over a web address",
         {{"text/uri-list", "https://example.org/cat.png"}, {"image/png", "PNG"}, {"image/tiff", "TIFF"}},
         {ShelfIncoming::image("PNG")}},
        {"TIFF when there is no PNG", {{"image/png", ""}, {"image/tiff", "TIFF"}}, {ShelfIncoming::image("TIFF")}},
        {"a web address", {{"text/uri-list", "https://example.org/a?b=c"}, {"text/plain", "title"}},
         {ShelfIncoming::text("https://example.org/a?b=c")}},
        {"a browser's link", {{"text/x-moz-url", shelfDropUtf16("https://example.org/page\nPage")}},
         {ShelfIncoming::text("https://example.org/page")}},
        {"another host's file is no file and no address", {{"text/uri-list", "file://otherhost/etc/passwd"}}, {}},
        {"a file in the trash is an address, not a file here", {{"text/uri-list", "trash:///notes.txt"}},
         {ShelfIncoming::text("trash:///notes.txt")}},
        {"a line without a scheme falls to the text", {{"text/uri-list", "example.org/page"}, {"text/plain", "kept"}},
         {ShelfIncoming::text("kept")}},
        {"a file address under the plain text falls to the text", {{"text/uri-list", "file://nas/x"}, {"text/plain", "kept"}},
         {ShelfIncoming::text("kept")}},
        {"text as it was", {{"text/plain", "  two\nlines "}}, {ShelfIncoming::text("  two\nlines ")}},
        {"blank text is nothing", {{"text/plain", " \t\n "}}, {}},
        {"every line of a list is an item",
         {{"text/uri-list", "# comment\r\nfile:///a\r\nhttps://example.org/\r\nfile://elsewhere/b\r\nfile:///c\r\n"},
          {"image/png", "PNG"}},
         {ShelfIncoming::file("/a"), ShelfIncoming::text("https://example.org/"), ShelfIncoming::file("/c")}},
        {"two files", {{"text/uri-list", "file:///a\r\nfile:///b\r\n"}}, {ShelfIncoming::file("/a"), ShelfIncoming::file("/b")}},
    };
    for (const auto& test : cases) {
        QMimeData data;
        for (const auto& [type, bytes] : test.offered)
            data.setData(type, bytes);
        EXPECT_EQ(ShelfDrop::incoming(data), test.expected) << test.name;
        EXPECT_TRUE(ShelfDrop::accepts(data)) << test.name;
    }
    QMimeData other;
    other.setData(QStringLiteral("application/x-other"), "x");
    EXPECT_FALSE(ShelfDrop::accepts(other));
    EXPECT_TRUE(ShelfDrop::incoming(other).isEmpty());
}

TEST(ShelfDrop, ABrowsersLinkReadsInEitherEncoding)
{
    EXPECT_EQ(ShelfDrop::mozillaLinkAddress("https://a.org/\nA"), QStringLiteral("https://a.org/"));
    EXPECT_EQ(ShelfDrop::mozillaLinkAddress("\xFF\xFE" + shelfDropUtf16("https://b.org/\nB")), QStringLiteral("https://b.org/"));
    EXPECT_EQ(ShelfDrop::mozillaLinkAddress(shelfDropUtf16("https://c.org/")), QStringLiteral("https://c.org/"));
    EXPECT_EQ(ShelfDrop::mozillaLinkAddress(shelfDropUtf16(QStringLiteral("https://d.org/caf\u00E9\nCaf\u00E9"))), QStringLiteral("https://d.org/caf\u00E9"))
        << "a letter beyond ASCII, no byte order mark";
    EXPECT_EQ(ShelfDrop::mozillaLinkAddress("\nA title"), QString()) << "no address before the title";
    EXPECT_EQ(ShelfDrop::mozillaLinkAddress({}), QString());
}

TEST(ShelfSelection, ClicksSelectWithTheAnchorAndDragsTakeTheRange)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid(), d = QUuid::createUuid();
    const QList<QUuid> order{a, b, c, d};
    using Modifier = ShelfSelection::Modifier;

    ShelfSelection selection;
    selection.click(b, Modifier::none, order);
    selection.click(d, Modifier::shift, order);
    EXPECT_EQ(selection, (ShelfSelection{{b, c, d}, b}));
    selection.click(a, Modifier::shift, order);
    EXPECT_EQ(selection, (ShelfSelection{{a, b}, b}));
    EXPECT_EQ(selection.dragged(b, order), (QList<QUuid>{a, b}));
    EXPECT_EQ(selection.dragged(a, order), (QList<QUuid>{a, b}));
    EXPECT_EQ(selection.dragged(d, order), QList<QUuid>{d});

    ShelfSelection toggled{{c}, c};
    toggled.click(c, Modifier::command, order);
    EXPECT_EQ(toggled, (ShelfSelection{{}, c}));
    toggled.click(a, Modifier::shift, order);
    EXPECT_EQ(toggled, (ShelfSelection{{a, b, c}, c}));

    ShelfSelection noAnchor;
    noAnchor.click(c, Modifier::shift, order);
    EXPECT_EQ(noAnchor, (ShelfSelection{{c}, c}));

    ShelfSelection anchorGone{{a, b}, a};
    anchorGone.keepOnly({b, c, d});
    EXPECT_EQ(anchorGone, (ShelfSelection{{b}, std::nullopt}));
    anchorGone.click(d, Modifier::shift, {b, c, d});
    EXPECT_EQ(anchorGone, (ShelfSelection{{d}, d}));
}

TEST(ShelfTileGesture, APressBecomesAClickADragOrAnOpen)
{
    using Features::Shelf::ShelfTileGesture;
    using Outcome = ShelfTileGesture::Outcome;
    const QUuid tile = QUuid::createUuid();

    ShelfTileGesture small;
    small.press(tile, {10, 10}, 1);
    EXPECT_EQ(small.move({13, 10}), Outcome::nothing) << "3 px is not yet a drag";
    EXPECT_EQ(small.release(), Outcome::click);

    ShelfTileGesture drag;
    drag.press(tile, {10, 10}, 1);
    EXPECT_EQ(drag.move({12.2, 12.2}), Outcome::startDrag);
    EXPECT_EQ(drag.move({40, 40}), Outcome::nothing);
    EXPECT_EQ(drag.release(), Outcome::nothing) << "a drag selects nothing";

    ShelfTileGesture twice;
    twice.press(tile, {5, 5}, 1);
    EXPECT_EQ(twice.release(), Outcome::click);
    EXPECT_EQ(twice.press(tile, {5, 5}, 2), Outcome::open);
    EXPECT_EQ(twice.move({30, 30}), Outcome::nothing);
    EXPECT_EQ(twice.release(), Outcome::nothing);
    twice.press(tile, {5, 5}, 3);
    EXPECT_EQ(twice.release(), Outcome::click) << "a triple click selects again";

    EXPECT_EQ(ShelfTileGesture::fanOffset(0), 0);
    EXPECT_EQ(ShelfTileGesture::fanOffset(6), 36);
    EXPECT_EQ(ShelfTileGesture::fanOffset(7), 36);
    EXPECT_TRUE(ShelfTileGesture::isInRemoveCorner({19.5, 0}));
    EXPECT_FALSE(ShelfTileGesture::isInRemoveCorner({20, 5}));
}
