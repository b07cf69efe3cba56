#include "Features/Uninstaller/UI/UninstallerFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Storage/Activity/DiskActivityLog.h"
#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Uninstaller/TrashLeftoverCoordinator.h"
#include "Features/Uninstaller/UninstallerSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/FeatureTestContext.h"

#include <QTemporaryDir>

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
        Features::Storage::DiskActivityLog log(home.filePath(QStringLiteral("activity.json")));
        UninstallerFeature& uninstaller = features.install<UninstallerFeature>(fakes,
            UninstallerFeature::StorageParts{[&stage]() -> auto& { return stage; }, [&log]() -> auto& { return log; }, {}});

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
