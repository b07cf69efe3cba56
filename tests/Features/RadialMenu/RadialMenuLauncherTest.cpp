#include "Features/RadialMenu/RadialMenuLauncher.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/RadialPaletteSource.h"
#include "Shell/Favourites/FavouriteEntry.h"
#include "Shell/Palette/PaletteOpening.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::RadialMenu;

namespace {

Shell::Action fileRow(const QString& path)
{
    return Shell::ActionFields{.id = QStringLiteral("file:") + path, .title = path, .symbol = QStringLiteral("doc"),
                               .group = QStringLiteral("Files")};
}

const RadialMenuLauncher::FileRows oneRowPerFile = [](const QString& path) { return QList<Shell::Action>{fileRow(path)}; };

} // namespace

// The radial rows: "Open the Radial Menu" says the ring is empty only while
// no shown slot holds a wedge, read at each build; the palette row is found
// only by typing.
TEST(RadialPaletteSource, TheSubtitleFollowsTheStoreAndThePaletteRowIsSearchOnly)
{
    RadialMenuStore store(std::nullopt, 8, std::nullopt, {});
    int radialOpened = 0;
    int paletteOpened = 0;
    RadialPaletteSource source(store, {[&] { ++radialOpened; }, [&] { ++paletteOpened; }});

    QList<Shell::Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id(), QStringLiteral("radial.open"));
    EXPECT_EQ(rows[0].title(), QStringLiteral("Open the Radial Menu"));
    EXPECT_EQ(rows[0].subtitle(), QStringLiteral("Nothing on it yet; choose its wedges in Settings"));
    EXPECT_FALSE(rows[0].isSearchOnly());
    EXPECT_EQ(rows[1].id(), QStringLiteral("palette.open"));
    EXPECT_TRUE(rows[1].isSearchOnly());
    EXPECT_TRUE(rows[1].keywords().contains(QStringLiteral("launcher")));
    rows[0].run()();
    rows[1].run()();
    EXPECT_EQ(radialOpened, 1);
    EXPECT_EQ(paletteOpened, 1);

    store.set(RadialWedge{"clipboard.open", "Clipboard", "Open Clipboard History", "doc.on.clipboard", std::nullopt}, 3);
    EXPECT_EQ(source.rows({}).at(0).subtitle(), std::nullopt);
    // A wedge past the shown ones does not count.
    store.set(std::nullopt, 3);
    store.set(RadialWedge{"clipboard.open", "Clipboard", "Open Clipboard History", "doc", std::nullopt}, 9);
    EXPECT_TRUE(source.rows({}).at(0).subtitle().has_value());
}

TEST(RadialMenuLauncher, PinnedFilesResolveOnlyWhenTheyExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path();
    const std::optional<Shell::Action> row = RadialMenuLauncher::pinnedFile("file." + path, oneRowPerFile);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id(), "file:" + path);
    EXPECT_EQ(RadialMenuLauncher::pinnedFile("file." + path + "/missing", oneRowPerFile), std::nullopt);
    EXPECT_EQ(RadialMenuLauncher::pinnedFile("files." + path, oneRowPerFile), std::nullopt);
    EXPECT_EQ(RadialMenuLauncher::pinnedFile(QStringLiteral("file."), oneRowPerFile), std::nullopt);
    EXPECT_EQ(RadialMenuLauncher::pinnedFile("file." + path, [](const QString&) { return QList<Shell::Action>(); }),
              std::nullopt);
}

// The launch fills the menu's hooks and the store's favourites, then binds
// the shortcut; a wedge runs its id with its title, handing focus back, and
// a pinned file resolves through the fallback.
TEST(RadialMenuLauncher, StartWiresTheMenuTheFavouritesAndTheShortcut)
{
    QTemporaryDir folder;
    RadialMenuStore store(std::nullopt, 8, std::nullopt, {});
    struct Ran {
        QString id, title;
        std::optional<QString> handBackTo;
        std::optional<QString> fallbackID;
    };
    QList<Ran> ran;
    RadialMenuLauncher launcher({
        .store = store,
        .catalogue = [] { return QList<Shell::Action>{fileRow(QStringLiteral("/a"))}; },
        .favourites = [] {
            return QList<Shell::FavouriteEntry>{
                {QStringLiteral("clipboard.open"), QStringLiteral("Show the Clipboard History"),
                 QStringLiteral("doc.on.clipboard"), QStringLiteral("/icon.png"), std::nullopt, std::nullopt},
                {QStringLiteral("window.system"), QStringLiteral("System"), QStringLiteral("cpu"), std::nullopt,
                 std::nullopt, std::nullopt}};
        },
        .fileRows = oneRowPerFile,
        .run = [&](const QString& id, const QString& title, const std::optional<QString>& back,
                   const RadialMenuLauncher::Fallback& fallback) {
            const auto resolved = fallback(id);
            ran.append({id, title, back, resolved ? std::optional(resolved->id()) : std::nullopt});
        },
    });
    RadialMenuLauncher::Catalogue catalogue;
    RadialMenuLauncher::Perform perform;
    int registered = 0;
    launcher.start({catalogue, perform, [&] { ++registered; }});
    EXPECT_EQ(registered, 1);
    ASSERT_TRUE(catalogue && perform);
    EXPECT_EQ(catalogue().size(), 1);

    const RadialWedge::Slots shown = store.effectiveSlots();
    EXPECT_EQ(shown.at(0), (RadialWedge{"clipboard.open", "Clipboard His\u2026", "Show the Clipboard History",
                                        "doc.on.clipboard", QStringLiteral("/icon.png")}));
    EXPECT_EQ(shown.at(1)->label, QStringLiteral("System"));
    EXPECT_FALSE(shown.at(2));

    perform(*shown.at(0), QStringLiteral("org.gnome.TextEditor"));
    perform(RadialWedge::forPinned(folder.path(), true), std::nullopt);
    ASSERT_EQ(ran.size(), 2);
    EXPECT_EQ(ran[0].id, QStringLiteral("clipboard.open"));
    EXPECT_EQ(ran[0].title, QStringLiteral("Show the Clipboard History"));
    EXPECT_EQ(ran[0].handBackTo, QStringLiteral("org.gnome.TextEditor"));
    EXPECT_EQ(ran[0].fallbackID, std::nullopt);
    EXPECT_EQ(ran[1].fallbackID, "file:" + folder.path());
}
