#include "Features/Snippets/SnippetStore.h"

#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetFile.h"
#include "Platform/Fake/FakeBackends.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sys/stat.h>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetFile;
using Features::Snippets::SnippetStore;

namespace {

struct SnippetFolder {
    QTemporaryDir folder;
    QString file() const { return folder.filePath(QStringLiteral("snippets.json")); }
    QString aside() const { return file() + QStringLiteral(".corrupt-1700000000"); }
    QStringList names() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System); }
    std::unique_ptr<SnippetStore> make() const
    {
        auto store = std::make_unique<SnippetStore>(folder.path());
        store->setNow([] { return QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc()); });
        return store;
    }
    void write(const QByteArray& bytes) const
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QByteArray read(const QString& path) const
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

QStringList snippetLogLines()
{
    QStringList lines;
    for (const Base::LogEntry& entry : Platform::Fake::FakeBackends::installed().fakeLogSink().entries()) {
        if (entry.category == QLatin1String("snippets"))
            lines.append(entry.message);
    }
    return lines;
}

const Snippet storedSignature{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best regards"), true};

} // namespace

TEST(SnippetStore, SavesAnIndentedPrivateFileAndReadsItBack)
{
    SnippetFolder place;
    const QList<Snippet> snippets{storedSignature, Snippet::blank()};
    place.make()->save(snippets);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(place.file()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const QByteArray bytes = place.read(place.file());
    EXPECT_TRUE(bytes.contains("\n        \"expansion\": \"Best regards\""));
    EXPECT_EQ(place.make()->load(), snippets);

    place.make()->save({});
    EXPECT_EQ(SnippetFile::decode(place.read(place.file())).value(), QList<Snippet>());
}

TEST(SnippetStore, NoFileIsNoSnippetsWithNothingLoggedOrMoved)
{
    SnippetFolder place;
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    EXPECT_TRUE(place.make()->load().isEmpty());
    EXPECT_TRUE(place.names().isEmpty());
    EXPECT_TRUE(snippetLogLines().isEmpty());
}

TEST(SnippetStore, AFileThatCannotBeReadIsMovedAsideAndTheNextSaveStartsAfresh)
{
    const QByteArray missingSwitch =
        R"([{"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","trigger":";a","expansion":"x"}])";
    const QByteArray unreadable[] = {"{}", "[1]", "not json", missingSwitch, QByteArray("[\xff]", 3)};
    for (const QByteArray& bytes : unreadable) {
        SnippetFolder place;
        place.write(bytes);
        Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
        auto store = place.make();
        EXPECT_TRUE(store->load().isEmpty()) << bytes.constData();
        EXPECT_EQ(place.read(place.aside()), bytes) << bytes.constData();
        ASSERT_FALSE(snippetLogLines().isEmpty());
        EXPECT_TRUE(snippetLogLines().first().startsWith(QStringLiteral("Snippet file unreadable: ")));
        store->save({storedSignature});
        EXPECT_EQ(place.make()->load(), QList<Snippet>{storedSignature});
    }
}

TEST(SnippetStore, AFileThatExistsButCannotBeOpenedIsKeptToo)
{
    // A folder where the file should be: it opens, but reading fails.
    SnippetFolder place;
    ASSERT_TRUE(QDir(place.folder.path()).mkdir(QStringLiteral("snippets.json")));
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_TRUE(QFileInfo(place.aside()).isDir());
    EXPECT_FALSE(store->isSavingRefused());
}

TEST(SnippetStore, AnEarlierCopyAsideIsNeverReplaced)
{
    SnippetFolder place;
    place.write("{}");
    QFile earlier(place.aside());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    place.make()->load();
    EXPECT_EQ(place.read(place.aside()), QByteArray("earlier"));
    EXPECT_EQ(place.read(place.aside() + QStringLiteral("-2")), QByteArray("{}"));
}

TEST(SnippetStore, WhenTheFileCannotBeMovedNothingIsSavedThisRun)
{
    SnippetFolder place;
    place.write("{}");
    // Every name it could move to is taken.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        QFile taken(attempt == 1 ? place.aside() : place.aside() + u'-' + QString::number(attempt));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_TRUE(store->isSavingRefused());
    store->save({storedSignature});
    EXPECT_EQ(place.read(place.file()), QByteArray("{}"));
}
