#include "Features/Snippets/SnippetStore.h"

#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetFile.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetFile;
using Features::Snippets::SnippetStore;

namespace {

struct SnippetFolder : StoreFolder {
    SnippetFolder() : StoreFolder(QStringLiteral("snippets.json")) {}

    std::unique_ptr<SnippetStore> make() const
    {
        auto store = std::make_unique<SnippetStore>(path());
        store->setNow(settingAsideAt);
        return store;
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
        place.plant(bytes);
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
    ASSERT_TRUE(QDir(place.path()).mkdir(QStringLiteral("snippets.json")));
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_TRUE(QFileInfo(place.aside()).isDir());
    EXPECT_FALSE(store->isSavingRefused());
}

TEST(SnippetStore, AnEarlierCopyAsideIsNeverReplaced)
{
    SnippetFolder place;
    place.plant("{}");
    StoreFolder::write(place.aside(), "earlier");
    place.make()->load();
    EXPECT_EQ(place.read(place.aside()), QByteArray("earlier"));
    EXPECT_EQ(place.read(place.aside() + QStringLiteral("-2")), QByteArray("{}"));
}

TEST(SnippetStore, WhenTheFileCannotBeMovedNothingIsSavedThisRun)
{
    SnippetFolder place;
    place.plant("{}");
    place.takeEveryAsideName();
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_TRUE(store->isSavingRefused());
    store->save({storedSignature});
    EXPECT_EQ(place.read(place.file()), QByteArray("{}"));
}
