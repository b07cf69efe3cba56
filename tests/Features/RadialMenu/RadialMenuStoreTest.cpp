#include "Core/Settings/Defaults.h"
#include "Features/RadialMenu/RadialMenuSettings.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Palette/Action.h"

#include <gtest/gtest.h>

using Features::RadialMenu::RadialMenuSettings;
using Features::RadialMenu::RadialMenuStore;
using Features::RadialMenu::RadialWedge;

namespace {

RadialWedge numberedWedge(int n)
{
    return {QStringLiteral("action.%1").arg(n), QStringLiteral("Label %1").arg(n), QStringLiteral("Title %1").arg(n),
            QStringLiteral("star"), std::nullopt};
}

QList<RadialWedge> wedges(int count)
{
    QList<RadialWedge> all;
    for (int n = 0; n < count; ++n)
        all << numberedWedge(n);
    return all;
}

// A store kept in memory, counting what it saves.
struct StoreRig {
    QList<std::optional<QByteArray>> savedSlots;
    QList<int> savedCounts;
    QList<QByteArray> keptAside;
    QList<RadialWedge> favourites;
    RadialMenuStore store;

    explicit StoreRig(std::optional<QByteArray> stored = std::nullopt, int count = 8)
        : store(stored, count, std::nullopt,
                {[this](const std::optional<QByteArray>& data) { savedSlots << data; },
                 [this](int count) { savedCounts << count; }, [](const auto&) {},
                 [this](const QByteArray& data) { keptAside << data; }})
    {
        store.favouriteWedges = [this] { return favourites; };
    }
    int filled() const
    {
        int count = 0;
        for (const auto& slot : store.effectiveSlots())
            count += slot ? 1 : 0;
        return count;
    }
};

} // namespace

TEST(RadialMenuStore, FollowsTheFavouritesUntilTheFirstChange)
{
    StoreRig rig;
    EXPECT_TRUE(rig.store.isEmpty());
    EXPECT_EQ(rig.store.effectiveSlots().size(), 10);
    rig.favourites = wedges(6);
    EXPECT_EQ(rig.filled(), 6);
    EXPECT_EQ(rig.store.effectiveSlots().at(5), numberedWedge(5));
    EXPECT_FALSE(rig.store.isEmpty());
    rig.favourites = wedges(12);
    EXPECT_EQ(rig.filled(), 10);

    // Changes that change nothing store nothing.
    rig.store.swap(2, 2);
    rig.store.swap(4, 10);
    rig.store.set(numberedWedge(99), 10);
    rig.store.rename(-1, QStringLiteral("x"));
    EXPECT_TRUE(rig.savedSlots.isEmpty());
    EXPECT_FALSE(rig.store.isCustomised());

    // The first rename freezes all ten favourite slots with one label changed.
    rig.store.rename(3, QStringLiteral(" Mine "));
    ASSERT_EQ(rig.savedSlots.size(), 1);
    ASSERT_TRUE(rig.savedSlots.first());
    RadialWedge::Slots stored = *RadialWedge::decodeSlots(*rig.savedSlots.first());
    ASSERT_EQ(stored.size(), 10);
    EXPECT_EQ(stored.at(3)->label, QStringLiteral(" Mine "));
    EXPECT_EQ(stored.at(9), numberedWedge(9));
    rig.favourites.clear();
    EXPECT_EQ(rig.filled(), 10) << "customised, the favourites no longer count";

    rig.store.swap(0, 9);
    EXPECT_EQ(rig.store.effectiveSlots().at(0), numberedWedge(9));
    rig.store.followFavourites();
    EXPECT_FALSE(rig.store.isCustomised());
    EXPECT_EQ(rig.savedSlots.last(), std::nullopt);
    EXPECT_TRUE(rig.store.isEmpty());
}

TEST(RadialMenuStore, CountsSuggestionsAndEmptyShownSlots)
{
    StoreRig rig(std::nullopt, 6);
    for (int index = 6; index < 10; ++index)
        rig.store.set(numberedWedge(index), index);
    EXPECT_TRUE(rig.store.isEmpty()) << "only slots past the six shown hold wedges";

    rig.store.applySuggested(wedges(4));
    const RadialWedge::Slots shownSlots = rig.store.effectiveSlots();
    EXPECT_EQ(shownSlots.at(3), numberedWedge(3));
    EXPECT_EQ(shownSlots.at(4), std::nullopt);
    EXPECT_EQ(shownSlots.at(6), numberedWedge(6)) << "the first slot past the shown count keeps its own";
    EXPECT_EQ(shownSlots.at(7), numberedWedge(7)) << "past the shown count, slots keep theirs";

    for (const auto& [given, kept] : {std::pair{3, 6}, {12, 10}, {9, 9}}) {
        rig.store.setWedgeCount(given);
        EXPECT_EQ(rig.store.wedgeCount(), kept);
        EXPECT_EQ(rig.savedCounts.last(), kept);
    }
}

TEST(RadialMenuStore, AnUnreadableArrangementIsKeptAsideBeforeTheFirstChange)
{
    StoreRig rig(QByteArray(R"([{"actionID":"a","label":"A","title":"A"}])"));
    EXPECT_TRUE(rig.store.isCustomised());
    EXPECT_TRUE(rig.store.isEmpty());
    rig.store.set(numberedWedge(1), 0);
    rig.store.set(numberedWedge(2), 1);
    ASSERT_EQ(rig.keptAside.size(), 1) << "kept once";
    EXPECT_TRUE(rig.keptAside.first().contains("actionID"));

    // Through the settings: the value stays under its own key, whatever its kind.
    Platform::Fake::FakeUserDefaults backing;
    Core::Defaults defaults(backing);
    backing.setObject(RadialMenuSettings::wedgesKey, QStringLiteral("from a newer build"));
    backing.setObject(RadialMenuSettings::Declared::wedgeCount.key, qint64(40));
    RadialMenuSettings settings(defaults);
    RadialMenuStore store(settings.storedWedges(), settings.wedgeCount(), settings.shortcut(), settings.persistence());
    EXPECT_EQ(store.wedgeCount(), 10);
    store.set(numberedWedge(1), 0);
    EXPECT_EQ(backing.object(RadialMenuSettings::unreadableWedgesKey),
              Platform::SettingsValue(QStringLiteral("from a newer build")));
    EXPECT_EQ(RadialMenuStore(settings.storedWedges(), 8, std::nullopt, {}).effectiveSlots().at(0), numberedWedge(1));
}

TEST(RadialWedge, ShortLabelsAndTheStoredForm)
{
    const struct {
        const char* title;
        const char* label;
    } titles[]{
        {"Open the Clipboard History", "Clipboard His\u2026"},
        {"Show the Clipboard History", "Clipboard His\u2026"},
        {"Run backup", "Backup"},
        {"Opening hours", "Opening hours"},
        {"Show Desktop", "Desktop"},
        {"tidy windows", "Tidy windows"},
        {"Fourteen chars", "Fourteen chars"},
    };
    for (const auto& t : titles)
        EXPECT_EQ(RadialWedge::shortLabel(QString::fromUtf8(t.title), 14), QString::fromUtf8(t.label)) << t.title;

    RadialWedge pinned = numberedWedge(1);
    pinned.iconPath = QStringLiteral("/home/person/report.pdf");
    const QByteArray data = RadialWedge::encodeSlots({pinned, std::nullopt, numberedWedge(2)});
    EXPECT_EQ(data.count("iconPath"), 1) << "left out where there is none";
    EXPECT_EQ(RadialWedge::decodeSlots(data), (RadialWedge::Slots{pinned, std::nullopt, numberedWedge(2)}));
    EXPECT_EQ(RadialWedge::padded(*RadialWedge::decodeSlots(data)).size(), 10);
    for (const char* bad : {"{}", "[1]", "[{\"actionID\":1,\"label\":\"\",\"title\":\"\",\"symbol\":\"\"}]",
                            "[{\"actionID\":\"a\",\"label\":\"\",\"title\":1,\"symbol\":\"\"}]",
                            "[{\"actionID\":\"a\",\"label\":\"\",\"title\":\"\",\"symbol\":\"\",\"iconPath\":5}]", "[", ""})
        EXPECT_FALSE(RadialWedge::decodeSlots(bad)) << bad;
    // A null icon is no icon.
    EXPECT_EQ(RadialWedge::decodeSlots(R"([{"actionID":"a","label":"","title":"","symbol":"","iconPath":null}])"),
              (RadialWedge::Slots{RadialWedge{"a", "", "", "", std::nullopt}}));
}

namespace {

Shell::Action catalogueRow(const QString& id, const QString& title)
{
    return Shell::ActionFields{.id = id, .title = title, .symbol = QStringLiteral("star"), .group = QStringLiteral("Tools")};
}

} // namespace

// The six suggestions in order, the ones the catalogue lacks left out so
// the rest move up; the first row of an id wins; the labels are the
// suggestions' own, the titles the rows'.
TEST(RadialMenuStore, SuggestedWedgesSkipWhatTheCatalogueLacks)
{
    const QList<Shell::Action> catalogue{
        catalogueRow(QStringLiteral("quick.darkMode"), QStringLiteral("Toggle Dark Mode")),
        catalogueRow(QStringLiteral("palette.open"), QStringLiteral("Open the Command Palette")),
        catalogueRow(QStringLiteral("palette.open"), QStringLiteral("A later palette row")),
        catalogueRow(QStringLiteral("clipboard.open"), QStringLiteral("Open Clipboard History")),
        catalogueRow(QStringLiteral("tools.pickColour"), QStringLiteral("Pick a Colour")),
        catalogueRow(QStringLiteral("power.keepAwake"), QStringLiteral("Keep Awake")),
    };
    const QList<RadialWedge> suggested = RadialMenuStore::suggestedWedges(catalogue);
    QStringList labels;
    for (const RadialWedge& wedge : suggested)
        labels << wedge.label;
    EXPECT_EQ(labels, (QStringList{"Palette", "Clipboard", "Colour", "Keep awake", "Dark mode"}));
    EXPECT_EQ(suggested.first().title, QStringLiteral("Open the Command Palette"));
    EXPECT_EQ(suggested.first().actionID, QStringLiteral("palette.open"));

    // Applied to an eight-wedge ring: five filled, three cleared, the two
    // slots past the count untouched.
    StoreRig rig;
    rig.store.set(numberedWedge(7), 7);
    rig.store.set(numberedWedge(9), 9);
    rig.store.applySuggested(suggested);
    const RadialWedge::Slots shown = rig.store.effectiveSlots();
    EXPECT_EQ(shown.at(4)->label, QStringLiteral("Dark mode"));
    EXPECT_FALSE(shown.at(5) || shown.at(6) || shown.at(7));
    EXPECT_EQ(shown.at(9), numberedWedge(9));
}

TEST(RadialWedge, PinnedFilesAndFoldersAndRows)
{
    struct Case {
        QString path;
        bool isFolder;
        QString label, title, symbol;
    };
    const Case cases[] = {
        {"/Users/a/Projects", true, "Projects", "Projects", "folder"},
        {"/Users/a/report.final.pdf", false, "Report.final", "report.final.pdf", "doc"},
        {"/home/a/.bashrc", false, ".bashrc", ".bashrc", "doc"},
        {"/home/a/x.txt", false, "X", "x.txt", "doc"},
        {"/home/a/a long name for a file.txt", false, "A long name f\u2026", "a long name for a file.txt", "doc"},
    };
    for (const Case& c : cases) {
        const RadialWedge wedge = RadialWedge::forPinned(c.path, c.isFolder);
        EXPECT_EQ(wedge, (RadialWedge{"file." + c.path, c.label, c.title, c.symbol, c.path})) << c.path.toStdString();
        EXPECT_EQ(RadialWedge::pinnedPath(wedge.actionID), c.path);
    }
    EXPECT_EQ(RadialWedge::pinnedPath(QStringLiteral("files.x")), std::nullopt);

    const Shell::Action row = Shell::ActionFields{.id = QStringLiteral("clipboard.open"),
                                                  .title = QStringLiteral("Open Clipboard History"),
                                                  .symbol = QStringLiteral("doc.on.clipboard"),
                                                  .group = QStringLiteral("Tools"),
                                                  .iconPath = QStringLiteral("/x.desktop")};
    EXPECT_EQ(RadialWedge::forAction(row), (RadialWedge{"clipboard.open", "Clipboard His\u2026", "Open Clipboard History",
                                                        "doc.on.clipboard", QStringLiteral("/x.desktop")}));
}
