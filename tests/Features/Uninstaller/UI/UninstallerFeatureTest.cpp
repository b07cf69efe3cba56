#include "Features/Uninstaller/UI/UninstallerFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Uninstaller/AppRemovalWatcher.h"
#include "Features/Uninstaller/TrashLeftoverCoordinator.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Features/Uninstaller/UninstallerSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/FeatureTestContext.h"
#include "Support/ScopedEnvironment.h"
#include "Features/Uninstaller/UninstallerFixtureHome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

TEST(UninstallerFeature, TheLeftoversSwitchStartsAndStopsTheWatchThroughTheLauncher)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    {
        Platform::Fake::FakeBackends fakes;
        FeatureTestContext features{fakes};
        Features::Storage::CleanupStage stage(Features::Storage::CleanupRules(home.path(), {}, {}, {}));
        Core::DiskActivityLog log(home.filePath(QStringLiteral("activity.json")));
        UninstallerFeature& uninstaller = features.install<UninstallerFeature>(fakes,
            [&stage]() -> auto& { return stage; }, [&log]() -> auto& { return log; });

        const auto groups = Shell::ControlCatalogue(features.contributions()).groups(false);
        const auto files = std::find_if(groups.cbegin(), groups.cend(), [](const auto& group) { return group.id == QStringLiteral("files"); });
        ASSERT_NE(files, groups.cend());
        const auto control = std::find_if(files->controls.cbegin(), files->controls.cend(),
            [](const Shell::Control& each) { return each.id == QStringLiteral("files.leftovers"); });
        ASSERT_NE(control, files->controls.cend());
        EXPECT_FALSE(control->isOn());

        features.context().launcher.reconcile();
        EXPECT_FALSE(uninstaller.leftovers().isRunning()) << "off while the setting is absent";
        control->setOn(true);
        EXPECT_TRUE(features.defaults().rules().read(UninstallerSettings::offersOnTrash));
        EXPECT_TRUE(uninstaller.leftovers().isRunning());
        control->setOn(false);
        EXPECT_FALSE(uninstaller.leftovers().isRunning());
    }
    qputenv("HOME", oldHome);
    if (!oldData.isEmpty())
        qputenv("XDG_DATA_HOME", oldData);
}

namespace {

// The feature over fakes in a home of its own: the XDG folders inside it,
// this program's own folders among them.
class UninstallerFeatureHome {
public:
    explicit UninstallerFeatureHome(const QString& home)
        : m_home(home)
    {
        m_environment.set("HOME", home.toUtf8());
        m_environment.set("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        m_environment.set("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        m_environment.set("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
        m_environment.set("XDG_STATE_HOME", (home + QStringLiteral("/.local/state")).toUtf8());
        m_environment.set("TESSARY_HOME", QByteArray()); // an empty value stands for none
        m_fakes.applications().catalogue().setFolders({home + QStringLiteral("/.local/share/applications")});
        m_uninstaller = &m_features.install<UninstallerFeature>(m_fakes,
            [this]() -> auto& { return m_stage; }, [this]() -> auto& { return m_log; });
    }

    UninstallerFeature& feature() { return *m_uninstaller; }

    // The items the service lists for `app`, relative to the home folder.
    QStringList reviewed(const InstalledApp& app, bool excludingApplication = false)
    {
        UninstallerService& service = m_uninstaller->service();
        service.select(app, excludingApplication);
        EXPECT_TRUE(QTest::qWaitFor([&service] { return !service.leftovers().isEmpty(); }, 10000));
        return relative(service.leftovers());
    }

    QStringList relative(const QList<AppLeftover>& items) const
    {
        QStringList paths;
        for (const AppLeftover& item : items)
            paths.append(QDir(m_home).relativeFilePath(item.path));
        return paths;
    }

private:
    QString m_home;
    ScopedEnvironment m_environment;
    Platform::Fake::FakeBackends m_fakes;
    Features::Storage::CleanupStage m_stage{Features::Storage::CleanupRules(m_home, {}, {}, {})};
    Core::DiskActivityLog m_log{m_home + QStringLiteral("/activity.json")};
    FeatureTestContext m_features{m_fakes};
    UninstallerFeature* m_uninstaller = nullptr;
};

bool putHomeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(UninstallerFeature, AnAppChosenBeforeAnyListingClaimsNoFolderOfAnotherAppOrOfThisProgram)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path();
    for (const char* file : {".local/share/applications/writer.desktop", ".config/writer/rc", ".cache/io.github.someone.writer/blob",
             "Applications/Tessary.AppImage", ".cache/io.github.someone.Tessary/blob"})
        ASSERT_TRUE(putHomeFile(home + QLatin1Char('/') + QLatin1String(file)));
    ASSERT_TRUE(putHomeFile(home + QStringLiteral("/.local/share/applications/writer.desktop"), "[Desktop Entry]\nName=Writer\nExec=writer\n"));
    UninstallerFeatureHome features(home);
    // This program's own folders, as it makes them.
    ASSERT_TRUE(putHomeFile(Base::ApplicationSupport::directory() + QStringLiteral("/clipboard.json")));
    ASSERT_TRUE(putHomeFile(Base::ApplicationSupport::configurationDirectory() + QStringLiteral("/settings.plist")));
    ASSERT_TRUE(Base::ApplicationSupport::directory().startsWith(home));

    // As the palette's uninstall row chooses an app: before the page has listed any.
    InstalledApp thrownAway = UninstallerFixtureHome::appAt(QStringLiteral("io.github.someone.Tessary"), QStringLiteral("Tessary"),
        home + QStringLiteral("/Applications/Tessary.AppImage"));
    thrownAway.owner = AppOwner::appImage;
    EXPECT_EQ(features.reviewed(thrownAway), (QStringList{"Applications/Tessary.AppImage", ".cache/io.github.someone.Tessary"}));
    EXPECT_EQ(features.reviewed(UninstallerFixtureHome::appAt(QStringLiteral("io.github.someone.writer"), QStringLiteral("Writer 2"), {})),
        QStringList{".cache/io.github.someone.writer"})
        << "the listed writer keeps its settings";
}

TEST(UninstallerFeature, TheOfferForAnAppThrownAwayListsTheOtherAppsFirst)
{
    if (!UninstallerFixtureHome::hasSquashfsTools())
        GTEST_SKIP() << "mksquashfs and unsquashfs are not installed";
    UninstallerFixtureHome fixture;
    ASSERT_TRUE(fixture.isValid());
    // The fixture's Notes goes by the window class NotesWin, and keeps .config/NotesWin.
    ASSERT_TRUE(fixture.addAppImage(QStringLiteral("Notebook.AppImage"), QStringLiteral("io.github.someone.NotesWin"),
        "[Desktop Entry]\nName=Notebook\n"));
    ASSERT_TRUE(fixture.write(QStringLiteral("home/.cache/io.github.someone.NotesWin/blob"), "b"));
    ASSERT_TRUE(QDir().mkpath(fixture.path(QStringLiteral("home/.local/share/Trash/files"))));
    UninstallerFeatureHome features(fixture.home());
    TrashLeftoverCoordinator& leftovers = features.feature().leftovers();
    leftovers.start();
    QSignalSpy started(leftovers.watcher(), &AppRemovalWatcher::started);
    ASSERT_TRUE(started.wait(10000));

    ASSERT_TRUE(QFile::rename(fixture.appImageFolder() + QStringLiteral("/Notebook.AppImage"),
        fixture.path(QStringLiteral("home/.local/share/Trash/files/Notebook.AppImage"))));
    QWidget* offer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&offer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const QList<QLabel*> labels = widget->findChildren<QLabel*>();
            if (widget->isVisible() && std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
                    return label->text() == QStringLiteral("Remove what Notebook left behind?");
                }))
                offer = widget;
        }
        return offer != nullptr;
    }, 15000));
    const QList<QLabel*> labels = offer->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
        [](const QLabel* label) { return label->text().startsWith(QStringLiteral("1 item in your home folder")); }));

    const QList<QPushButton*> buttons = offer->findChildren<QPushButton*>();
    const auto review = std::find_if(buttons.cbegin(), buttons.cend(),
        [](const QPushButton* button) { return button->text() == QStringLiteral("Review\u2026"); });
    ASSERT_NE(review, buttons.cend());
    (*review)->click();
    UninstallerService& service = features.feature().service();
    ASSERT_TRUE(QTest::qWaitFor([&service] { return !service.leftovers().isEmpty(); }, 10000));
    EXPECT_EQ(features.relative(service.leftovers()), QStringList{".cache/io.github.someone.NotesWin"});
    leftovers.stop();
}
