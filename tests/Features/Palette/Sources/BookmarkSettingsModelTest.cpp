#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/BookmarkSettingsModel.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

using Core::BookmarkBrowser;
using Features::Palette::BookmarkIndex;
using Features::Palette::BookmarkReadOutcome;
using Features::Palette::BookmarkSettingsModel;
using Row = Features::Palette::BookmarkSettingsModel::Row;

namespace {

class BookmarkSettingsModelTest : public testing::Test {
protected:
    BookmarkSettingsModelTest()
    {
        home.write(QStringLiteral(".config/google-chrome/Default/Bookmarks"),
                   R"({"roots":{"bookmark_bar":{"children":[{"type":"url","name":"A","url":"https://a.example/"}]}}})");
    }

    // Refreshes through the model and waits for the outcomes.
    void refreshedModel(BookmarkSettingsModel& model)
    {
        const int before = index.generation();
        bool done = false;
        QObject::connect(&index, &BookmarkIndex::outcomesChanged, &model, [&] { done = true; });
        model.refresh();
        ASSERT_EQ(index.generation(), before + 1);
        ASSERT_TRUE(eventually([&] { return done; }));
    }

    FileTree home;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    BookmarkIndex index{home.path(), home.path()};
    QStringList installed{QStringLiteral("firefox-esr")};
    BookmarkSettingsModel::InstalledCheck isInstalled = [this](const QString& id) { return installed.contains(id); };
};

} // namespace

TEST_F(BookmarkSettingsModelTest, ListsInstalledBrowsersAndThoseThatLeftBookmarksBehind)
{
    BookmarkSettingsModel model(index, defaults, isInstalled);
    EXPECT_EQ(model.shownBrowsers(), (QList<BookmarkBrowser>{BookmarkBrowser::chrome, BookmarkBrowser::firefox}));
    EXPECT_EQ(model.rows().first().status, QStringLiteral("Read when the palette opens"));

    refreshedModel(model);
    EXPECT_EQ(model.rows(), (QList<Row>{{BookmarkBrowser::chrome, QStringLiteral("Chrome"), QStringLiteral("1 bookmark"), true, false},
                                        {BookmarkBrowser::firefox, QStringLiteral("Firefox"), QStringLiteral("No bookmarks saved"), true, false}}));
    EXPECT_TRUE(model.refusalNote().isEmpty());
}

TEST_F(BookmarkSettingsModelTest, SwitchingOffStoresSortedNamesAndLeavesTheBrowserUnread)
{
    store.setObject(QStringLiteral("palette.disabledBookmarkBrowsers"), QStringList{QStringLiteral("opera")});
    BookmarkSettingsModel model(index, defaults, isInstalled);
    EXPECT_TRUE(model.disabled().isEmpty());
    model.setSearched(BookmarkBrowser::firefox, false);
    model.setSearched(BookmarkBrowser::chrome, false);
    EXPECT_EQ(store.object(QStringLiteral("palette.disabledBookmarkBrowsers")),
              Platform::SettingsValue(QStringList{QStringLiteral("chrome"), QStringLiteral("firefox")}));
    EXPECT_EQ(model.rows().first().status, QStringLiteral("Not searched"));
    ASSERT_TRUE(eventually([&] { return index.generation() == 2 && index.outcomes().isEmpty() == false; }));
    EXPECT_FALSE(index.outcomes().contains(BookmarkBrowser::chrome));

    model.setSearched(BookmarkBrowser::chrome, true);
    EXPECT_EQ(store.object(QStringLiteral("palette.disabledBookmarkBrowsers")),
              Platform::SettingsValue(QStringList{QStringLiteral("firefox")}));
    ASSERT_TRUE(eventually([&] { return index.outcomes().contains(BookmarkBrowser::chrome); }));
    EXPECT_EQ(model.rows().first().status, QStringLiteral("1 bookmark"));
}

TEST(BookmarkSettingsRows, SayWhatTheLastReadCameTo)
{
    const struct {
        bool disabled;
        std::optional<BookmarkReadOutcome> outcome;
        QString status;
        bool isOn;
        bool isRefused;
    } cases[] = {
        {true, BookmarkReadOutcome::refused(), QStringLiteral("Not searched"), false, false},
        {false, std::nullopt, QStringLiteral("Read when the palette opens"), true, false},
        {false, BookmarkReadOutcome::read(1, 3), QStringLiteral("1 bookmark"), true, false},
        {false, BookmarkReadOutcome::read(0, 3), QStringLiteral("0 bookmarks"), true, false},
        {false, BookmarkReadOutcome::read(1204, 3), QStringLiteral("1204 bookmarks"), true, false},
        {false, BookmarkReadOutcome::notFound(), QStringLiteral("No bookmarks saved"), true, false},
        {false, BookmarkReadOutcome::refused(), QStringLiteral("Cannot be read"), false, true},
        {false, BookmarkReadOutcome::failed(QStringLiteral("Not a Chromium bookmarks file")),
         QStringLiteral("Could not be read: Not a Chromium bookmarks file"), true, false},
    };
    for (const auto& c : cases) {
        const Row row = BookmarkSettingsModel::row(BookmarkBrowser::brave, c.disabled, c.outcome);
        EXPECT_EQ(row.status, c.status);
        EXPECT_EQ(row.isOn, c.isOn) << c.status.toStdString();
        EXPECT_EQ(row.isRefused, c.isRefused) << c.status.toStdString();
    }
}

TEST(BookmarkSettingsRows, TheRefusalNoteNamesEachFolder)
{
    EXPECT_EQ(BookmarkSettingsModel::refusalNote({{QStringLiteral("Chrome"), QStringLiteral("~/.config/google-chrome")}}),
              QStringLiteral("Tessary may not read the bookmarks of Chrome in ~/.config/google-chrome. Give your user read "
                             "access to that folder, then reopen this pane."));
    EXPECT_EQ(BookmarkSettingsModel::refusalNote({{QStringLiteral("Chrome"), QStringLiteral("~/a")},
                                                  {QStringLiteral("Brave"), QStringLiteral("~/b")},
                                                  {QStringLiteral("Firefox"), QStringLiteral("~/c")}}),
              QStringLiteral("Tessary may not read the bookmarks of Chrome in ~/a, Brave in ~/b, and Firefox in ~/c. Give "
                             "your user read access to those folders, then reopen this pane."));
    EXPECT_TRUE(BookmarkSettingsModel::refusalNote({}).isEmpty());
}
