#include "Features/DiskImages/AppMenuEntry.h"
#include "Features/DiskImages/BundleInfo.h"
#include "Features/DiskImages/Installer.h"
#include "Core/Applications/AppImageFile.h"

#include "Features/Uninstaller/UninstallerFixtureHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Features::DiskImages;

// Real AppImages built with mksquashfs: read, planned, installed, updated.
TEST(AppImageInstall, AnInstallThenAnUpdateOfTheSameAppByItsOwnEntry)
{
    if (!UninstallerFixtureHome::hasSquashfsTools())
        GTEST_SKIP() << "mksquashfs and unsquashfs are not installed";
    UninstallerFixtureHome fixture;
    ASSERT_TRUE(fixture.isValid());
    ASSERT_TRUE(fixture.addAppImage(QStringLiteral("Demo-1.9.AppImage"), QStringLiteral("org.example.Demo"),
        "[Desktop Entry]\nType=Application\nName=Demo\nExec=AppRun %F\nCategories=Utility;\nX-AppImage-Version=1.9\n"));
    ASSERT_TRUE(fixture.addAppImage(QStringLiteral("Demo-1.10.AppImage"), QStringLiteral("org.example.Demo"),
        "[Desktop Entry]\nType=Application\nName=Demo\nExec=AppRun %F\nX-AppImage-Version=1.10\n"));
    // Both were built in ~/Applications; the downloads are elsewhere.
    const QString downloads = fixture.path(QStringLiteral("home/Downloads"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    for (const char* name : {"Demo-1.9.AppImage", "Demo-1.10.AppImage"})
        ASSERT_TRUE(QFile::rename(fixture.appImageFolder() + QLatin1Char('/') + QLatin1String(name), downloads + QLatin1Char('/') + QLatin1String(name)));
    Core::AppImageFile appImages;
    const InstallPlan::ReadInfo read = [&appImages](const QString& path) { return BundleInfo::of(appImages, path); };
    const QString older = downloads + QStringLiteral("/Demo-1.9.AppImage");
    EXPECT_EQ(read(older), (BundleInfo{QStringLiteral("org.example.Demo"), QStringLiteral("1.9")}));

    // Installed under one name, as an update of itself.
    const QString installed = fixture.appImageFolder() + QStringLiteral("/Demo.AppImage");
    ASSERT_TRUE(QFile::copy(older, downloads + QStringLiteral("/Demo.AppImage")));
    const auto fresh = InstallPlan::make(downloads + QStringLiteral("/Demo.AppImage"), fixture.appImageFolder(), {}, read);
    ASSERT_EQ(std::get<InstallPlan>(fresh), InstallPlan{installed});
    ASSERT_TRUE(std::holds_alternative<QString>(Installer::install(downloads + QStringLiteral("/Demo.AppImage"), std::get<InstallPlan>(fresh), {})));
    EXPECT_EQ(read(installed).version, QStringLiteral("1.9"));

    ASSERT_TRUE(QFile::remove(downloads + QStringLiteral("/Demo.AppImage")));
    ASSERT_TRUE(QFile::copy(downloads + QStringLiteral("/Demo-1.10.AppImage"), downloads + QStringLiteral("/Demo.AppImage")));
    const auto update = InstallPlan::make(downloads + QStringLiteral("/Demo.AppImage"), fixture.appImageFolder(), {}, read);
    ASSERT_TRUE(std::holds_alternative<InstallPlan>(update));
    EXPECT_EQ(std::get<InstallPlan>(update), (InstallPlan{installed, true, QStringLiteral("1.9"), QStringLiteral("1.10"), false}));
    QStringList trashed;
    const auto updated = Installer::install(downloads + QStringLiteral("/Demo.AppImage"), std::get<InstallPlan>(update),
        [&trashed](const QString& old) -> Base::Result<void> {
            trashed.append(old);
            QFile::remove(old);
            return {};
        });
    ASSERT_TRUE(std::holds_alternative<QString>(updated));
    EXPECT_EQ(read(installed).version, QStringLiteral("1.10"));
    EXPECT_EQ(trashed.size(), 1);

    const auto contents = appImages.read(installed);
    ASSERT_TRUE(contents);
    const auto entry = AppMenuEntry::write(fixture.path(QStringLiteral("home/.local/share")), contents->id, contents->keys, contents->icon, installed);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->entry, fixture.path(QStringLiteral("home/.local/share/applications/appimage-org.example.Demo.desktop")));
}
