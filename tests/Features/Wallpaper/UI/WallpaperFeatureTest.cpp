#include "Features/Wallpaper/UI/WallpaperFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Wallpaper/UI/WallpaperGalleryView.h"
#include "Features/Wallpaper/UI/WallpaperGalleryWindowController.h"
#include "Features/Wallpaper/UI/WallpaperTileModel.h"
#include "Features/Wallpaper/WallpaperGalleryService.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/Eventually.h"
#include "Support/FakeFilePicker.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Features::Wallpaper;

namespace {

const Platform::WallpaperScreen featureScreen{QStringLiteral("HDMI-1"), QStringLiteral("S1"), 0};

class WallpaperFeatureTest : public testing::Test {
protected:
    WallpaperFeatureTest()
    {
        desktop().setScreens({featureScreen});
        desktop().show(featureScreen, {QStringLiteral("/usr/share/backgrounds/original.png"), false, {}});
    }

    Platform::Fake::FakeWallpaperBackend& desktop() { return features.fakes().desktop().wallpaper(); }
    Core::SettingsRules& rules() { return features.defaults().rules(); }

    WallpaperGalleryView& open()
    {
        features.contributions().hubPlace(QStringLiteral("tool.wallpaper"))->open();
        settle();
        return *wallpaper.window()->view();
    }
    void settle() { ASSERT_TRUE(eventually([this] { return !wallpaper.service().isBusy(); })); }

    // A folder of real pictures, so the grid shows previews.
    QString folderOf(const QStringList& names)
    {
        for (const QString& name : names) {
            QImage image(440, 280, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(int(qHash(name) % 360), 120, 200));
            EXPECT_TRUE(image.save(pictures.filePath(name), "PNG"));
        }
        return pictures.path();
    }

    QTemporaryDir pictures;
    // Its own fakes: the settings start empty whatever ran before.
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    WallpaperFeature& wallpaper = features.install<WallpaperFeature>(features.core(), features.defaults());
};

} // namespace

TEST_F(WallpaperFeatureTest, WithoutAFolderEverythingButChoosingWaits)
{
    WallpaperGalleryView& view = open();
    QWidget* window = wallpaper.window()->window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wallpapers"));
    EXPECT_EQ(window->size(), QSize(720, 520));
    EXPECT_EQ(view.folderLabel()->text(), QStringLiteral("No folder chosen"));
    EXPECT_TRUE(view.countLabel()->isHidden());
    EXPECT_EQ(view.content(), WallpaperGalleryView::Content::noFolder);
    EXPECT_FALSE(view.shuffleSwitch()->isEnabled());
    EXPECT_FALSE(view.shuffleNowButton()->isEnabled());
    EXPECT_FALSE(view.restoreButton()->isEnabled());
    EXPECT_TRUE(view.intervalPicker()->isEnabled());
    shownPicture(*window, QSize(), QStringLiteral("wallpaper-no-folder"));

    features.filePicker().answer = {};
    view.chooseFolder();
    ASSERT_EQ(features.filePicker().asked.size(), 1);
    EXPECT_EQ(features.filePicker().asked.first().startFolder,
              QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0));
    EXPECT_EQ(features.filePicker().asked.first().acceptLabel, QStringLiteral("Choose"));
    EXPECT_EQ(view.content(), WallpaperGalleryView::Content::noFolder) << "a cancel changes nothing";
}

TEST_F(WallpaperFeatureTest, OneAndTwoPicturesAClickedTileAndAFailureInTheFooter)
{
    WallpaperGalleryView& view = open();
    features.filePicker().answer = {folderOf({QStringLiteral("harbour.png")})};
    view.chooseFolder();
    settle();
    EXPECT_EQ(view.countLabel()->text(), QStringLiteral("1 picture"));
    EXPECT_FALSE(view.shuffleNowButton()->isEnabled());
    EXPECT_TRUE(view.shuffleSwitch()->isEnabled());

    folderOf({QStringLiteral("meadow.png"), QStringLiteral("a very long name of a summit at dawn.png")});
    wallpaper.window()->show();
    settle();
    EXPECT_EQ(view.countLabel()->text(), QStringLiteral("3 pictures"));
    EXPECT_TRUE(view.shuffleNowButton()->isEnabled());
    EXPECT_EQ(view.content(), WallpaperGalleryView::Content::grid);
    EXPECT_EQ(view.folderLabel()->text(), QDir(pictures.path()).dirName());

    desktop().setRefusing(featureScreen, true);
    QListView* grid = view.grid();
    const QModelIndex tile = grid->model()->index(1, 0);
    const QPointF centre = grid->visualRect(tile).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, grid->viewport()->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, centre, grid->viewport()->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(grid->viewport(), &press);
    QCoreApplication::sendEvent(grid->viewport(), &release);
    settle();
    EXPECT_TRUE(tile.data(WallpaperTileModel::isCurrentRole).toBool()) << "marked even though the desktop refused";
    EXPECT_EQ(view.footerNote()->text(), QStringLiteral("The desktop did not change the wallpaper on 1 screen."));
    EXPECT_TRUE(view.restoreButton()->isEnabled()) << "what the screen showed was recorded";
    ASSERT_TRUE(eventually([&] { return !grid->model()->index(0, 0).data(Qt::DecorationRole).isNull(); }));
    shownPicture(*wallpaper.window()->window(), QSize(), QStringLiteral("wallpaper-grid"));

    desktop().setRefusing(featureScreen, false);
    view.restoreButton()->click();
    settle();
    EXPECT_FALSE(view.restoreButton()->isEnabled());
    EXPECT_FALSE(view.footerNote()->text().contains(QStringLiteral("did not change")));
}

TEST_F(WallpaperFeatureTest, TheIntervalPickerShowsTheStoredMinutesAsTheShuffleReadsThem)
{
    WallpaperGalleryView& view = open();
    const struct {
        qint64 stored;
        int index;
        const char* shown;
    } cases[] = {{45, -1, ""}, {3, 0, "5 minutes"}, {1000, 4, "4 hours"}, {0, 2, "30 minutes"}};
    for (const auto& row : cases) {
        features.fakes().settings().userDefaults().setObject(WallpaperSettings::shuffleMinutes.key, row.stored);
        view.refresh();
        EXPECT_EQ(view.intervalPicker()->currentIndex(), row.index) << row.stored;
        EXPECT_EQ(view.intervalPicker()->currentText(), QString::fromLatin1(row.shown)) << row.stored;
    }
}

TEST_F(WallpaperFeatureTest, TheSwitchAndTheLauncherStartTheShuffle)
{
    const auto groups = Shell::ControlCatalogue(features.contributions()).groups(false);
    const auto system = std::find_if(groups.cbegin(), groups.cend(), [](const auto& group) { return group.id == QStringLiteral("system"); });
    ASSERT_NE(system, groups.cend());
    const auto control = std::find_if(system->controls.cbegin(), system->controls.cend(),
                                      [](const Shell::Control& c) { return c.id == QStringLiteral("wallpaperShuffle"); });
    ASSERT_NE(control, system->controls.cend());
    EXPECT_EQ(control->requirement, QStringLiteral("Choose a wallpaper folder first"));

    rules().write(WallpaperSettings::galleryFolder, folderOf({QStringLiteral("a.png")}));
    rules().write(WallpaperSettings::shuffleEnabled, true);
    WallpaperFeatureTest::open();
    wallpaper.service().choose(pictures.path());
    features.context().launcher.reconcile();
    EXPECT_TRUE(wallpaper.service().isShuffling());
    EXPECT_TRUE(wallpaper.window()->view()->shuffleSwitch()->isChecked());
    wallpaper.window()->view()->shuffleSwitch()->click();
    EXPECT_FALSE(wallpaper.service().isShuffling());
    EXPECT_FALSE(rules().read(WallpaperSettings::shuffleEnabled));
}
