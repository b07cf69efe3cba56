#include "Features/Snippets/AlfredArchiveReader.h"

#include "AlfredArchiveBuilder.h"
#include "Features/Snippets/AlfredImportError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Features::Snippets::AlfredArchiveReader;
using Features::Snippets::AlfredCollection;
using Features::Snippets::AlfredImportError;
using Features::Snippets::AlfredSnippetEntry;

namespace AlfredErrors = Features::Snippets::AlfredImportErrors;

namespace {

const QByteArray alfredRecord = AlfredArchiveBuilder::record("Sign", "sig", "Best");

QString alfredReadError(const Base::Result<AlfredCollection>& read)
{
    return read.ok() ? QStringLiteral("read") : read.error();
}

QStringList alfredNames(const AlfredCollection& collection)
{
    QStringList names;
    for (const AlfredSnippetEntry& entry : collection.entries)
        names.append(entry.name);
    return names;
}

// A JSON file of exactly `size` bytes that parses as a record.
QByteArray alfredRecordOfSize(qsizetype size)
{
    QByteArray bytes = alfredRecord;
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
}

QString sparseAlfredFile(const QTemporaryDir& folder, qint64 size)
{
    const QString path = folder.filePath(QStringLiteral("sparse.alfredsnippets"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    return path;
}

} // namespace

TEST(AlfredArchiveReader, PassesOverOrCountsEachKindOfEntry)
{
    const struct {
        const char* what;
        AlfredArchiveBuilder archive;
        int entries;
        int unreadable;
    } cases[] = {
        {"a record in a folder", AlfredArchiveBuilder().folder("snips/").file("snips/a.json", alfredRecord), 1, 0},
        {"a name climbing out", AlfredArchiveBuilder().snippet("a", "aa", "x").file("../b.json", alfredRecord), 1, 1},
        {"a name climbing inside", AlfredArchiveBuilder().snippet("a", "aa", "x").file("x/../../b.json", alfredRecord), 1, 1},
        {"an absolute name", AlfredArchiveBuilder().snippet("a", "aa", "x").file("/tmp/b.json", alfredRecord), 1, 1},
        {"a symbolic link", AlfredArchiveBuilder().snippet("a", "aa", "x").symlink("b.json", "/etc/passwd"), 1, 0},
        {"Apple's resource folder", AlfredArchiveBuilder().snippet("a", "aa", "x").file("__MACOSX/._a.json", "junk"), 1, 0},
        {"hidden files", AlfredArchiveBuilder().file(".hidden.json", alfredRecord).file(".DS_Store", "x"), 1, 0},
        {"JSON in capitals", AlfredArchiveBuilder().file("A.JSON", alfredRecord), 1, 0},
        {"other files", AlfredArchiveBuilder().snippet("a", "aa", "x").file("readme.txt", "x").file("icon.png", "x"), 1, 2},
        {"a settings file of another name", AlfredArchiveBuilder().snippet("a", "aa", "x").file("Info.plist", "x"), 1, 1},
        {"JSON that is no record", AlfredArchiveBuilder().snippet("a", "aa", "x").file("b.json", "{\"x\":1}").file("c.json", "{"), 1, 2},
    };
    for (const auto& example : cases) {
        const auto read = AlfredArchiveReader().read(example.archive.bytes());
        ASSERT_TRUE(read.ok()) << example.what << ": " << read.error().toStdString();
        EXPECT_EQ(read->entries.size(), example.entries) << example.what;
        EXPECT_EQ(read->unreadable, example.unreadable) << example.what;
    }
}

TEST(AlfredArchiveReader, FailsForFilesThatAreNoCollection)
{
    const QByteArray archive = AlfredArchiveBuilder().snippet("a", "aa", "x").snippet("b", "bb", "y").bytes();
    const struct {
        const char* what;
        QByteArray bytes;
        AlfredImportError error;
    } cases[] = {
        {"no ZIP", "This is a text file, not an archive.\n", AlfredImportError::couldNotUnpack},
        {"nothing", {}, AlfredImportError::couldNotUnpack},
        {"cut short", archive.left(archive.size() / 2), AlfredImportError::couldNotUnpack},
        {"only settings, hidden and Apple's files",
         AlfredArchiveBuilder().file("info.plist", "x").file(".DS_Store", "x").file("__MACOSX/._a.json", "x").bytes(),
         AlfredImportError::noSnippets},
    };
    for (const auto& example : cases)
        EXPECT_EQ(alfredReadError(AlfredArchiveReader().read(example.bytes)), AlfredErrors::description(example.error))
            << example.what;

    QTemporaryDir folder;
    EXPECT_EQ(alfredReadError(AlfredArchiveReader().read(folder.filePath("missing.alfredsnippets"))),
              AlfredErrors::description(AlfredImportError::couldNotUnpack));
    EXPECT_EQ(alfredReadError(AlfredArchiveReader().read(folder.path())),
              AlfredErrors::description(AlfredImportError::couldNotUnpack));
}

TEST(AlfredArchiveReader, ReadsSettingsSortsEntriesAndLeavesNoFolderBehind)
{
    QTemporaryDir temporary;
    QTemporaryDir folder;
    const QString xmlSettings = QStringLiteral(
        R"(<?xml version="1.0"?><plist version="1.0"><dict><key>snippetkeywordprefix</key><string>,</string></dict></plist>)");
    const QString path = AlfredArchiveBuilder()
                             .file("info.plist", "not a list")
                             .snippet("Item 10", "ten", "x")
                             .file("sub/info.plist", xmlSettings.toUtf8())
                             .snippet("item 2", "two", "x")
                             .snippet("Item 1", "one", "x")
                             .writeTo(folder.filePath("Mine.alfredsnippets"));
    qputenv("TMPDIR", temporary.path().toUtf8());
    const auto read = AlfredArchiveReader().read(path);
    qunsetenv("TMPDIR");
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(alfredNames(*read), (QStringList{"Item 1", "item 2", "Item 10"}));
    EXPECT_EQ(read->prefix, QStringLiteral(","));
    EXPECT_EQ(read->suffix, QString());
    EXPECT_EQ(read->unreadable, 0);
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

TEST(AlfredArchiveReader, KeepsToTheSizeLimits)
{
    QTemporaryDir folder;
    constexpr qint64 archiveLimit = 50'000'000;
    // A file of zeros passes the size gate and then fails as no ZIP.
    EXPECT_EQ(alfredReadError(AlfredArchiveReader().read(sparseAlfredFile(folder, archiveLimit))),
              AlfredErrors::description(AlfredImportError::couldNotUnpack));
    EXPECT_EQ(alfredReadError(AlfredArchiveReader().read(sparseAlfredFile(folder, archiveLimit + 1))),
              AlfredErrors::description(AlfredImportError::tooLarge));

    const auto files = AlfredArchiveReader().read(AlfredArchiveBuilder()
                                                      .file("exact.json", alfredRecordOfSize(1'000'000))
                                                      .file("over.json", alfredRecordOfSize(1'000'001))
                                                      .file("over.txt", QByteArray(1'000'001, 'x'))
                                                      .bytes());
    ASSERT_TRUE(files.ok()) << files.error().toStdString();
    EXPECT_EQ(files->entries.size(), 1);
    EXPECT_EQ(files->unreadable, 2);
}

TEST(AlfredArchiveReader, ReadsAtMostFiveThousandSnippets)
{
    AlfredArchiveBuilder archive;
    for (int number = 0; number < 5'001; ++number)
        archive.file(QStringLiteral("s%1.json").arg(number), alfredRecord);
    const auto read = AlfredArchiveReader().read(archive.bytes());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read->entries.size(), 5'000);
    EXPECT_EQ(read->unreadable, 1);
}

TEST(AlfredArchiveReader, StopsAnEntryThatUnpacksPastItsHeader)
{
    // The header claims 100 bytes; the data unpacks to 2,000,000.
    QByteArray archive = AlfredArchiveBuilder().snippet("a", "aa", "x").file("big.json", QByteArray(2'000'000, ' ')).bytes();
    const QByteArray name = "big.json";
    qsizetype patched = 0;
    for (qsizetype at = archive.indexOf(name); at >= 0; at = archive.indexOf(name, at + 1)) {
        // Local header: the size sits 8 bytes before the name's length field
        // (name at +30, size at +22); central header: name at +46, size at +24.
        const bool isCentral = archive.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4);
        const bool isLocal = archive.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4);
        const qsizetype sizeField = isCentral ? at - 46 + 24 : isLocal ? at - 30 + 22 : -1;
        if (sizeField < 0 || archive.mid(sizeField, 4) == QByteArray(4, '\0'))
            continue;
        archive.replace(sizeField, 4, QByteArray("\x64\0\0\0", 4));
        ++patched;
    }
    ASSERT_GE(patched, 1);
    const auto read = AlfredArchiveReader().read(archive);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read->entries.size(), 1);
    EXPECT_EQ(read->unreadable, 1);
}

TEST(AlfredArchiveReader, RefusesABombAndASlowUnpack)
{
    AlfredArchiveBuilder bomb;
    bomb.snippet("a", "aa", "x");
    for (int number = 0; number < 4; ++number)
        bomb.file(QStringLiteral("z%1.json").arg(number), QByteArray(900'000, ' '));
    AlfredArchiveReader::Limits small;
    small.unpackedBytes = 3'000'000;
    EXPECT_EQ(alfredReadError(AlfredArchiveReader(small).read(bomb.bytes())),
              AlfredErrors::description(AlfredImportError::tooLarge));

    using namespace std::chrono_literals;
    auto now = std::chrono::steady_clock::time_point{};
    const auto slowClock = [&now] { return now += 2s; };
    AlfredArchiveBuilder slow;
    for (int number = 0; number < 20; ++number)
        slow.snippet(QStringLiteral("s%1").arg(number), QStringLiteral("k%1").arg(number), "x");
    EXPECT_EQ(alfredReadError(AlfredArchiveReader({}, slowClock).read(slow.bytes())),
              AlfredErrors::description(AlfredImportError::couldNotUnpack));
    now = {};
    EXPECT_TRUE(AlfredArchiveReader({}, [&now] { return now += 1ms; }).read(slow.bytes()).ok());
}
