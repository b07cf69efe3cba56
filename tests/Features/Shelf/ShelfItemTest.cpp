#include "Core/Settings/JsonRecords.h"
#include "Features/Shelf/ShelfItem.h"
#include "Features/Shelf/ShelfPasteboard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimeZone>

using Features::Shelf::ShelfItem;
using Features::Shelf::ShelfPasteboard;

namespace {

ShelfItem shelfTextItem(const QString& text)
{
    return ShelfItem{QUuid::createUuid(), Core::Payload::text(text), QDateTime::currentDateTimeUtc()};
}

ShelfItem shelfImageItem(qint64 width, qint64 height, const QString& fileName = QStringLiteral("Image 0123456789ab.png"))
{
    return ShelfItem{QUuid::createUuid(),
                     Core::Payload::image({fileName, 10, width, height, QString(64, u'a')}),
                     QDateTime::currentDateTimeUtc()};
}

ShelfItem shelfFileItem(QList<Core::PayloadFile> files)
{
    return ShelfItem{QUuid::createUuid(), Core::Payload::files(std::move(files)), QDateTime::currentDateTimeUtc()};
}

} // namespace

TEST(ShelfItem, TitlesAndKindsFollowThePayload)
{
    const struct {
        ShelfItem item;
        QString title;
        ShelfItem::Kind kind;
    } cases[] = {
        {shelfImageItem(3024, 1964), QStringLiteral("Image 3024 \u00D7 1964"), ShelfItem::Kind::image},
        {shelfTextItem(QStringLiteral("\n\nShopping list\nmilk\neggs")), QStringLiteral("Shopping list"), ShelfItem::Kind::text},
        {shelfTextItem(QStringLiteral("   \nHello")), QString(), ShelfItem::Kind::text},
        {shelfTextItem(QStringLiteral("\r\n\u2028\t\u00A0Tabbed \u2003\u2029rest")), QStringLiteral("Tabbed"), ShelfItem::Kind::text},
        {shelfTextItem(QStringLiteral("https://www.example.org/a?b")), QStringLiteral("example.org"), ShelfItem::Kind::link},
        {shelfTextItem(QStringLiteral(" https://WWW.Example.org:8080/ ")), QStringLiteral("WWW.Example.org"), ShelfItem::Kind::link},
        {shelfTextItem(QStringLiteral("http://user@www.host.net")), QStringLiteral("host.net"), ShelfItem::Kind::link},
        {shelfTextItem(QStringLiteral("https://@example.org/")), QStringLiteral("example.org"), ShelfItem::Kind::link},
        {shelfTextItem(QStringLiteral("file:///etc/hosts")), QStringLiteral("file:///etc/hosts"), ShelfItem::Kind::text},
        {shelfTextItem(QStringLiteral("mailto:ann@example.org")), QStringLiteral("mailto:ann@example.org"), ShelfItem::Kind::text},
        {shelfTextItem(QStringLiteral("https://example.org/a b")), QStringLiteral("https://example.org/a b"), ShelfItem::Kind::text},
        {shelfFileItem({{QStringLiteral("/home/ann/report.pdf")}, {QStringLiteral("/b")}}), QStringLiteral("report.pdf"), ShelfItem::Kind::file},
        {shelfFileItem({}), QStringLiteral("File"), ShelfItem::Kind::file},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.item.title(), test.title) << qPrintable(test.title);
        EXPECT_EQ(test.item.kind(), test.kind) << qPrintable(test.title);
    }
}

TEST(ShelfItem, OnlyAFileItemWhoseFirstPathIsGoneIsMissing)
{
    QTemporaryDir folder;
    const QString present = folder.filePath(QStringLiteral("here.txt"));
    QFile(present).open(QIODevice::WriteOnly);
    EXPECT_TRUE(shelfFileItem({{present}, {folder.filePath(QStringLiteral("gone"))}}).exists());
    EXPECT_FALSE(shelfFileItem({{folder.filePath(QStringLiteral("gone"))}, {present}}).exists());
    EXPECT_TRUE(shelfFileItem({}).exists());
    EXPECT_TRUE(shelfTextItem(QStringLiteral("x")).exists());
}

TEST(ShelfItem, TheStoredFormKeepsItsMembersAndRefusesAMalformedOne)
{
    const ShelfItem item{QUuid::fromString(QStringLiteral("6f1c2c2b-8d7a-4e55-9a0b-3b2f6e8c1d4e")),
                         Core::Payload::text(QStringLiteral("hello")),
                         QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10, 500), QTimeZone::utc())};
    const QByteArray stored = Core::JsonRecords::encodeList(QList<ShelfItem>{item});
    EXPECT_EQ(stored, QByteArray(R"([{"addedAt":10.5,"id":"6F1C2C2B-8D7A-4E55-9A0B-3B2F6E8C1D4E","payload":{"kind":"text","text":"hello"}}])"));
    const auto again = Core::JsonRecords::decodeList<ShelfItem>(stored);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value(0), item);

    for (const QByteArray& broken : {
             QByteArray(R"([{"id":"6F1C2C2B-8D7A-4E55-9A0B-3B2F6E8C1D4E","payload":{"kind":"text","text":"a"}}])"),
             QByteArray(R"([{"id":"not-a-uuid","payload":{"kind":"text","text":"a"},"addedAt":1}])"),
             QByteArray(R"([{"id":"{6F1C2C2B-8D7A-4E55-9A0B-3B2F6E8C1D4E}","payload":{"kind":"text","text":"a"},"addedAt":1}])"),
             QByteArray(R"([{"id":"6F1C2C2B-8D7A-4E55-9A0B-3B2F6E8C1D4X","payload":{"kind":"text","text":"a"},"addedAt":1}])"),
             QByteArray(R"([{"id":"6F1C2C2B-8D7A-4E55-9A0B-3B2F6E8C1D4E","payload":{"kind":"text"},"addedAt":1}])"),
             QByteArray(R"([{"id":"6F1C2C2B-8D7A-4E55-9A0B-3B2F6E8C1D4E","payload":{"kind":"text","text":"a"},"addedAt":"1"}])"),
             QByteArray(R"({"items":[]})"),
         })
        EXPECT_FALSE(Core::JsonRecords::decodeList<ShelfItem>(broken)) << broken.constData();
    const auto nil = Core::JsonRecords::decodeList<ShelfItem>(
        R"([{"id":"00000000-0000-0000-0000-000000000000","payload":{"kind":"text","text":"a"},"addedAt":1}])");
    ASSERT_TRUE(nil) << "the nil id is an id";
    EXPECT_TRUE(nil->value(0).id.isNull());
}

TEST(ShelfItem, ItemsGoOutAsOneSetOfContents)
{
    QTemporaryDir folder;
    const ShelfItem image = shelfImageItem(2, 2);
    QFile png(QDir(folder.path()).filePath(image.payload.imageValue()->fileName));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write("PNGBYTES");
    png.close();
    const ShelfItem file = shelfFileItem({{QStringLiteral("/home/ann/a b.txt")}});
    const ShelfItem link = shelfTextItem(QStringLiteral("https://www.example.org/x"));
    const ShelfItem text = shelfTextItem(QStringLiteral("note"));

    const auto many = ShelfPasteboard::mimeData({file, image, link, text}, folder.path());
    EXPECT_EQ(many->data(QStringLiteral("text/uri-list")),
              "file:///home/ann/a%20b.txt\r\nfile://" + QUrl::fromLocalFile(png.fileName()).path(QUrl::FullyEncoded).toUtf8() + "\r\n");
    EXPECT_EQ(many->text(), QStringLiteral("https://www.example.org/x\nnote"));
    const QByteArray mozilla = many->data(QStringLiteral("text/x-moz-url"));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(mozilla.constData()), mozilla.size() / 2),
              QStringLiteral("https://www.example.org/x\nwww.example.org"));
    EXPECT_FALSE(many->hasFormat(QStringLiteral("image/png"))) << "one image's bytes only when it goes alone";

    const auto single = ShelfPasteboard::mimeData({image}, folder.path());
    EXPECT_EQ(single->data(QStringLiteral("image/png")), "PNGBYTES");
    const auto unreadable = ShelfPasteboard::mimeData({shelfImageItem(2, 2, QStringLiteral("gone.png"))}, folder.path());
    EXPECT_FALSE(unreadable->hasFormat(QStringLiteral("image/png")));
    EXPECT_TRUE(unreadable->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_TRUE(ShelfPasteboard::contents({image}, {}).isEmpty());
    EXPECT_TRUE(ShelfPasteboard::contents({shelfFileItem({})}, folder.path()).isEmpty());
}
