#include "Features/Palette/Engine/PathListing.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

using Features::Palette::PathBrowser;
using Features::Palette::PathListing;

namespace {

// Answers one entry named after the typed text; a listing of "/slow" waits
// until the test lets it go, as a hung mount would.
struct ScriptedLister {
    QSemaphore slowRelease;
    std::atomic<int> calls = 0;
    std::atomic<bool> ranOnGuiThread = false;

    PathListing::Lister lister()
    {
        return [this](const QString& text, const QString&) {
            ++calls;
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ranOnGuiThread = true;
            if (text == QLatin1String("/slow"))
                slowRelease.acquire();
            return PathListing::Entries{{text, false, text}};
        };
    }
};

} // namespace

TEST(PathListing, ListsOffTheGuiThreadAndDeliversOnIt)
{
    ScriptedLister lister;
    PathListing listing(QStringLiteral("/home/me"), lister.lister());
    std::optional<PathListing::Entries> delivered;
    bool deliveredOnGuiThread = false;
    listing.list(QStringLiteral("~/Doc"), [&](const PathListing::Entries& entries) {
        delivered = entries;
        deliveredOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    ASSERT_TRUE(eventually([&] { return delivered.has_value(); }));
    EXPECT_FALSE(lister.ranOnGuiThread);
    EXPECT_TRUE(deliveredOnGuiThread);
    ASSERT_EQ(delivered->size(), 1);
    EXPECT_EQ(delivered->first().path, QStringLiteral("~/Doc"));
}

TEST(PathListing, AHungListingNeitherBlocksTypingNorLandsLate)
{
    ScriptedLister lister;
    PathListing listing(QStringLiteral("/home/me"), lister.lister());
    QStringList delivered;
    const auto record = [&](const PathListing::Entries& entries) { delivered.append(entries.first().path); };

    listing.list(QStringLiteral("/slow"), record); // returns at once although the listing hangs
    ASSERT_TRUE(eventually([&] { return lister.calls.load() == 1; }));
    listing.list(QStringLiteral("/sl"), record);
    listing.list(QStringLiteral("/s"), record);
    lister.slowRelease.release();

    ASSERT_TRUE(eventually([&] { return delivered.contains(QStringLiteral("/s")); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, QStringList{QStringLiteral("/s")});
    EXPECT_EQ(lister.calls.load(), 2) << "the overtaken \"/sl\" was never listed";
}

TEST(PathListing, CancelOrTextThatIsNoPathDeliversNothing)
{
    ScriptedLister lister;
    PathListing listing(QStringLiteral("/home/me"), lister.lister());
    int deliveries = 0;
    const auto count = [&](const PathListing::Entries&) { ++deliveries; };

    listing.list(QStringLiteral("/slow"), count);
    ASSERT_TRUE(eventually([&] { return lister.calls.load() == 1; }));
    listing.cancel();
    lister.slowRelease.release();
    listing.list(QStringLiteral("Documents"), count);
    listing.list(QStringLiteral("~bob"), count);

    // A listing queued behind the cancelled one shows the queue has drained.
    bool drained = false;
    listing.list(QStringLiteral("/"), [&](const PathListing::Entries&) { drained = true; });
    ASSERT_TRUE(eventually([&] { return drained; }));
    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(lister.calls.load(), 2);
}

TEST(PathListing, TypedPathsListAsLiveRowsOfThePalette)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Desktop")));
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    model.home = home.path();
    PathListing listing(home.path());
    Features::Palette::PathSource paths(listing, [](const PathListing::Entries& entries) {
        QList<Shell::Action> rows;
        for (const PathBrowser::Entry& entry : entries)
            rows.append(Shell::Action({.id = "path." + entry.path, .title = entry.completion, .symbol = {}, .group = {}}));
        return rows;
    });
    Features::Palette::ActionCatalogue catalogue;
    catalogue.add(paths);
    catalogue.install(model);
    model.reload({});

    model.setQuery(QStringLiteral("~/doc"));
    ASSERT_TRUE(eventually([&] { return !model.results().isEmpty(); }));
    ASSERT_EQ(model.results().size(), 1);
    EXPECT_EQ(model.results().first().id(), "path." + home.filePath(QStringLiteral("Documents")));
    EXPECT_EQ(model.results().first().title(), QStringLiteral("~/Documents/"));

    model.setQuery(QStringLiteral("documents"));
    EXPECT_TRUE(model.liveResults().isEmpty()) << "the path's rows leave when the query is no path";
}
