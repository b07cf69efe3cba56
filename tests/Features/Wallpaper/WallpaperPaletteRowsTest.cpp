#include "Features/Wallpaper/WallpaperPaletteRows.h"

#include <gtest/gtest.h>

using namespace Features::Wallpaper;

namespace {

struct WallpaperRowsRig {
    QStringList calls;
    Core::WallpaperService::RestoreOutcome outcome;
    std::optional<QString> failure;
    WallpaperPaletteRows::Runs runs{
        .restore = [this](auto done) {
            calls.append("restore");
            done(outcome);
        },
        .set = [this](const QString& path, auto done) {
            calls.append("set " + path);
            done(failure ? Base::Result<void>(Base::failure(*failure)) : Base::Result<void>());
        },
        .showGallery = [this] { calls.append("gallery"); },
        .shuffleOnce = [this] { calls.append("shuffle"); },
        .openDesktopSettings = [this] { calls.append("settings"); },
        .overlay = [this](const QString& text, const QString&, bool isError) {
            calls.append((isError ? "error: " : "shown: ") + text);
        },
    };
};

} // namespace

TEST(WallpaperPaletteRows, TheVerbIsForExactlyOnePictureTheDesktopCanShow)
{
    WallpaperRowsRig rig;
    const std::pair<QStringList, int> cases[] = {
        {{"/p/a.png", "/p/b.png"}, 0}, {{"/p/a.pdf"}, 0}, {{"/p/a.svg"}, 0}, {{"/p/a.png"}, 1}, {{}, 0},
    };
    for (const auto& [paths, count] : cases)
        EXPECT_EQ(WallpaperPaletteRows::verbs(paths, rig.runs).size(), count) << paths.join(',').toStdString();

    const QList<Shell::ActionAlternate> verbs = WallpaperPaletteRows::verbs({"/p/a.png"}, rig.runs);
    EXPECT_EQ(verbs.first().title, "Set as Wallpaper");
    verbs.first().run();
    rig.failure = QStringLiteral("The desktop refused the picture");
    verbs.first().run();
    EXPECT_EQ(rig.calls, (QStringList{"set /p/a.png",
                                      "shown: Wallpaper set. “Restore the previous wallpaper” puts it back",
                                      "set /p/a.png", "error: The desktop refused the picture"}));
}

// The desktop's settings open when the outcome says so, whatever its words.
TEST(WallpaperPaletteRows, RestoreOpensTheDesktopsSettingsOnlyWhenTheOutcomeAsks)
{
    WallpaperRowsRig rig;
    const Shell::Action none = WallpaperPaletteRows::restoreRow({false, "Tessary has not changed the wallpaper"}, rig.runs);
    EXPECT_EQ(none.requirement(), "Tessary has not changed the wallpaper");

    const Shell::Action row = WallpaperPaletteRows::restoreRow({true, "Puts back 1 picture"}, rig.runs);
    EXPECT_EQ(row.requirement(), std::nullopt);
    EXPECT_EQ(row.subtitle(), "Puts back 1 picture");
    rig.outcome = {"Wallpaper restored", false};
    row.run()();
    rig.outcome = {"A dynamic wallpaper has to be chosen again in the desktop's Settings", true};
    row.run()();
    EXPECT_EQ(rig.calls, (QStringList{"restore", "shown: Wallpaper restored", "restore",
                                      "shown: A dynamic wallpaper has to be chosen again in the desktop's Settings",
                                      "settings"}));
}

TEST(WallpaperPaletteRows, ShuffleNeedsAFolder)
{
    WallpaperRowsRig rig;
    const QList<Shell::Action> without = WallpaperPaletteRows::galleryRows(std::nullopt, rig.runs);
    ASSERT_EQ(without.size(), 2);
    EXPECT_EQ(without.at(1).id(), "wallpaper.shuffle");
    EXPECT_EQ(without.at(1).subtitle(), std::nullopt);
    EXPECT_EQ(without.at(1).requirement(), "Choose a folder in the wallpaper gallery first");
    EXPECT_TRUE(without.at(1).isSearchOnly());
    const QList<Shell::Action> with = WallpaperPaletteRows::galleryRows(QStringLiteral("/home/me/Pictures/Walls"), rig.runs);
    EXPECT_EQ(with.at(1).subtitle(), "A picture from Walls");
    EXPECT_EQ(with.at(1).requirement(), std::nullopt);
    with.at(0).run()();
    with.at(1).run()();
    EXPECT_EQ(rig.calls, (QStringList{"gallery", "shuffle"}));
}
