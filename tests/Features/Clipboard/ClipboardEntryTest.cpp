#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardRetention.h"
#include "Features/Clipboard/ClipboardRowTexts.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using Core::Payload;

namespace {

ClipboardEntry textEntry(const QString& text)
{
    ClipboardEntry entry;
    entry.id = QUuid::createUuid();
    entry.payload = Payload::text(text);
    return entry;
}

ClipboardEntry imageEntry(qint64 width, qint64 height)
{
    ClipboardEntry entry;
    entry.payload = Payload::image(Core::StoredImage{QStringLiteral("a.png"), 2048, width, height, QString(64, u'a')});
    return entry;
}

ClipboardEntry filesEntry(const QStringList& paths)
{
    QList<Core::PayloadFile> files;
    for (const QString& path : paths)
        files.append({path});
    ClipboardEntry entry;
    entry.payload = Payload::files(files);
    return entry;
}

} // namespace

TEST(ClipboardEntry, PreviewsAndSizesText)
{
    struct Case {
        QString text;
        QString preview;
        QString size;
    };
    const QList<Case> cases{
        {QStringLiteral("\n\n   hello    world  \nlater"), QStringLiteral("hello world"), QStringLiteral("2 lines, 27 characters")},
        {QStringLiteral("   \n\t"), QStringLiteral("5 whitespace characters"), QStringLiteral("2 lines, 5 characters")},
        {QStringLiteral(" "), QStringLiteral("1 whitespace characters"), QStringLiteral("1 character")},
        {QStringLiteral("a\t\tb"), QStringLiteral("a\t\tb"), QStringLiteral("4 characters")},
        {QString(), QStringLiteral("0 whitespace characters"), QStringLiteral("0 characters")},
        {QStringLiteral("one\n\ntwo"), QStringLiteral("one"), QStringLiteral("2 lines, 8 characters")},
        {QStringLiteral("abcdef"), QStringLiteral("abcdef"), QStringLiteral("6 characters")},
        {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("1 character")},
        {QStringLiteral("e\u0301\u2028x"), QStringLiteral("e\u0301"), QStringLiteral("2 lines, 3 characters")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textEntry(c.text).preview(), c.preview) << c.text.toStdString();
        EXPECT_EQ(textEntry(c.text).sizeDescription(), c.size) << c.text.toStdString();
    }
}

// A long text's graphemes and lines are counted when it first shows, not at
// every paint of its row.
TEST(ClipboardEntry, RowTextsAreWorkedOutOncePerText)
{
    ClipboardRowTexts rows;
    ClipboardEntry entry = textEntry(QStringLiteral("one\ntwo"));
    for (int paint = 0; paint < 3; ++paint) {
        EXPECT_EQ(rows.of(entry).size, QStringLiteral("2 lines, 7 characters"));
        EXPECT_EQ(rows.of(entry).preview, QStringLiteral("one"));
    }
    EXPECT_EQ(rows.workedOut(), 1);
    entry.payload = Payload::text(QStringLiteral("ONE")); // changed in place, same id
    EXPECT_EQ(rows.of(entry).size, QStringLiteral("3 characters"));
    EXPECT_EQ(rows.workedOut(), 2);
    QTemporaryDir folder;
    ClipboardEntry files = filesEntry({folder.filePath(QStringLiteral("gone.txt"))});
    EXPECT_EQ(rows.of(files).size, QStringLiteral("1 item, missing"));
    EXPECT_EQ(rows.workedOut(), 2);
}

TEST(ClipboardEntry, PreviewsImagesAndFiles)
{
    EXPECT_EQ(imageEntry(640, 480).preview(), QStringLiteral("Image, 640 \u00D7 480"));
    EXPECT_EQ(filesEntry({}).preview(), QStringLiteral("No files"));
    EXPECT_EQ(filesEntry({QStringLiteral("/a/b.txt")}).preview(), QStringLiteral("b.txt"));
    EXPECT_EQ(filesEntry({QStringLiteral("/a/b.txt"), QStringLiteral("/c"), QStringLiteral("/d")}).preview(),
              QStringLiteral("b.txt and 2 more"));
}

TEST(ClipboardEntry, CountsMissingFiles)
{
    QTemporaryDir folder;
    const QString a = folder.filePath(QStringLiteral("a")), b = folder.filePath(QStringLiteral("b")),
                  c = folder.filePath(QStringLiteral("c"));
    for (const QString& path : {a, b, c}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(filesEntry({a}).sizeDescription(), QStringLiteral("1 item"));
    QFile::remove(c);
    EXPECT_EQ(filesEntry({a, b, c}).sizeDescription(), QStringLiteral("3 items, 1 missing"));
    QFile::remove(a);
    QFile::remove(b);
    EXPECT_EQ(filesEntry({a, b, c}).sizeDescription(), QStringLiteral("3 items, missing"));
}

TEST(ClipboardEntry, MatchesWithoutCaseOrAccents)
{
    EXPECT_TRUE(textEntry(QStringLiteral("Crème Brûlée")).matches(QStringLiteral("creme brulee")));
    EXPECT_TRUE(textEntry(QStringLiteral("anything")).matches(QString()));
    EXPECT_FALSE(textEntry(QStringLiteral("anything")).matches(QStringLiteral("nothing")));
    EXPECT_TRUE(imageEntry(640, 480).matches(QStringLiteral("IMAGE 640")));
    EXPECT_TRUE(filesEntry({QStringLiteral("/x/Report.pdf"), QStringLiteral("/y/notes.md")}).matches(QStringLiteral("pdf notes")));
}

TEST(ClipboardEntry, RetentionCutsStrictlyBeforeTheCutoff)
{
    const QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(12, 0), QTimeZone::utc());
    ClipboardEntry exact = textEntry(QStringLiteral("a"));
    exact.lastUsedAt = now.addSecs(-7 * 86400);
    ClipboardEntry older = textEntry(QStringLiteral("b"));
    older.lastUsedAt = exact.lastUsedAt.addSecs(-1);
    ClipboardEntry pinned = older;
    pinned.id = QUuid::createUuid();
    pinned.isPinned = true;
    const QList<ClipboardEntry> entries{exact, older, pinned};
    EXPECT_EQ(ClipboardRetention::expired(entries, 7, now), QSet<QUuid>{older.id});
    EXPECT_TRUE(ClipboardRetention::expired(entries, 0, now).isEmpty());
}

TEST(ClipboardEntry, DecodesTheFileForm)
{
    auto decode = [](const char* json) { return ClipboardEntry::fromJson(QJsonDocument::fromJson(json).object()); };
    const char* id = R"("id":"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0")";
    const char* dates = R"("createdAt":"2026-01-02T03:04:05Z","lastUsedAt":"2026-01-02T03:04:06Z")";
    auto object = [&](const QString& rest) { return (u'{' + QString::fromLatin1(id) + u',' + QString::fromLatin1(dates) + rest + u'}').toUtf8(); };

    const auto legacy = decode(object(QStringLiteral(R"(,"text":"hi","isPinned":false)")));
    ASSERT_TRUE(legacy);
    EXPECT_EQ(*legacy->payload.textValue(), QStringLiteral("hi"));
    EXPECT_EQ(legacy->createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    EXPECT_FALSE(decode(object(QStringLiteral(R"(,"isPinned":false)"))));
    EXPECT_FALSE(decode(object(QStringLiteral(R"(,"text":"hi")"))));
    EXPECT_FALSE(decode(object(QStringLiteral(R"(,"text":"hi","isPinned":"no")"))));
    EXPECT_FALSE(ClipboardEntry::dateFromText(QStringLiteral("2026-01-02T03:04:05.7Z")));
    EXPECT_FALSE(ClipboardEntry::dateFromText(QStringLiteral("2026-13-02T03:04:05Z")));
    for (const char* refused : {"2023-02-29T03:04:05Z", "2026-04-31T03:04:05Z", "2026-00-02T03:04:05Z",
                                "2026-01-00T03:04:05Z", "2026-01-02T24:00:00Z", "2026-01-02T03:60:05Z",
                                "2026-01-02T03:04:60Z", "2026-01-02 03:04:05Z", "2026-01-02T03:04:05z",
                                "2026/01/02T03:04:05Z", "2026-01-0xT03:04:05Z", "+026-01-02T03:04:05Z"})
        EXPECT_FALSE(ClipboardEntry::dateFromText(QString::fromLatin1(refused))) << refused;
    const auto leapDay = ClipboardEntry::dateFromText(QStringLiteral("2024-02-29T23:59:59Z"));
    ASSERT_TRUE(leapDay);
    EXPECT_EQ(*leapDay, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), QTimeZone::utc()));
    EXPECT_EQ(leapDay->timeZone(), QTimeZone::utc());

    ClipboardEntry entry = textEntry(QStringLiteral("x"));
    entry.createdAt = QDateTime(QDate(2026, 1, 2), QTime(12, 0, 5, 700), QTimeZone::utc());
    entry.lastUsedAt = entry.createdAt;
    entry.sourceDesktopID = QStringLiteral("org.example.Editor");
    const QJsonObject written = entry.toJson();
    EXPECT_EQ(written.value(QStringLiteral("id")).toString(), entry.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(written.value(QStringLiteral("createdAt")).toString(), QStringLiteral("2026-01-02T12:00:05Z"));
    EXPECT_FALSE(written.contains(QStringLiteral("sourceAppName")));
    const auto back = ClipboardEntry::fromJson(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->createdAt, QDateTime(QDate(2026, 1, 2), QTime(12, 0, 5), QTimeZone::utc()));
    EXPECT_EQ(back->sourceDesktopID, entry.sourceDesktopID);
}
