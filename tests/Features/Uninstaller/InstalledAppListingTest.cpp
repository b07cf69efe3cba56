#include "Features/Uninstaller/InstalledAppListing.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::InstalledAppListing;
using Features::Uninstaller::PackageListings;

TEST(InstalledAppListing, OwnersAndPlacesByWhereTheEntryLies)
{
    const struct {
        const char* file;
        const char* packages;
        AppOwner owner;
        const char* location;
    } cases[] = {
        {"/var/lib/flatpak/exports/share/applications/org.gnome.Maps.desktop", nullptr, AppOwner::flatpak,
            "/var/lib/flatpak/app/org.gnome.Maps"},
        {"/home/me/.local/share/flatpak/exports/share/applications/com.example.Tool.desktop", nullptr, AppOwner::flatpak,
            "/home/me/.local/share/flatpak/app/com.example.Tool"},
        {"/var/lib/snapd/desktop/applications/firefox_firefox.desktop", nullptr, AppOwner::snap, "/snap/firefox"},
        {"/usr/share/applications/vlc.desktop", "vlc-bin", AppOwner::package, "/usr/share/applications/vlc.desktop"},
        {"/home/me/.local/share/applications/mine.desktop", nullptr, AppOwner::ownEntry,
            "/home/me/.local/share/applications/mine.desktop"},
    };
    for (const auto& c : cases) {
        const QString file = QString::fromLatin1(c.file);
        const auto packages = c.packages ? std::optional(QString::fromLatin1(c.packages)) : std::nullopt;
        const AppOwner owner = InstalledAppListing::ownerOf(file, packages);
        EXPECT_EQ(owner, c.owner) << c.file;
        EXPECT_EQ(InstalledAppListing::locationOf(file, owner), QString::fromLatin1(c.location));
    }
    EXPECT_EQ(InstalledAppListing::packageNames(QStringLiteral("libc6:amd64, libc6:i386, bash")),
        (QStringList{"libc6", "bash"}));
}

TEST(InstalledAppListing, FoldsEntriesIntoTheirAppImagesAndLeavesOutEssentials)
{
    const QList<InstalledAppListing::AppImage> images{
        {QStringLiteral("/home/me/Applications/Editor.AppImage"), QStringLiteral("org.example.Editor"),
            QStringLiteral("Editor"), QStringLiteral("editor")},
        {QStringLiteral("/home/me/Applications/Nameless.AppImage"), QString(), QString(), QString()},
    };
    const QList<InstalledAppListing::Entry> entries{
        {QStringLiteral("appimagekit-editor"), QStringLiteral("/home/me/.local/share/applications/appimagekit-editor.desktop"),
            QStringLiteral("Editor"), QStringLiteral("/home/me/Applications/Editor.AppImage"), {},
            QStringLiteral("/home/me/.local/share/icons/editor.png")},
        {QStringLiteral("vlc"), QStringLiteral("/usr/share/applications/vlc.desktop"), QStringLiteral("VLC media player"),
            QStringLiteral("/usr/bin/vlc"), QStringLiteral("vlc"), QStringLiteral("vlc")},
        {QStringLiteral("xterm"), QStringLiteral("/usr/share/applications/xterm.desktop"), QStringLiteral("XTerm"),
            QStringLiteral("xterm"), {}, {}},
        {QStringLiteral("snap-app"), QStringLiteral("/var/lib/snapd/desktop/applications/app_app.desktop"),
            QStringLiteral("app"), QStringLiteral("env"), {}, {}},
        {QStringLiteral("ab"), QStringLiteral("/usr/share/applications/ab.desktop"), QStringLiteral("Short"), {}, {}, {}},
    };
    const QHash<QString, std::optional<QString>> owners{
        {QStringLiteral("/usr/share/applications/vlc.desktop"), QStringLiteral("vlc:amd64")},
        {QStringLiteral("/usr/share/applications/xterm.desktop"), QStringLiteral("xterm")},
    };
    const QHash<QString, PackageListings::Package> packages{
        {QStringLiteral("vlc"), {QStringLiteral("optional"), 1024, QStringLiteral("3.0")}},
        {QStringLiteral("xterm"), {QStringLiteral("important"), 1024, QStringLiteral("379")}},
    };
    const QList<InstalledApp> apps = InstalledAppListing::list(entries, images, owners, packages);
    ASSERT_EQ(apps.size(), 3);
    EXPECT_EQ(apps.at(0).name, QStringLiteral("app"));
    EXPECT_EQ(apps.at(0).owner, AppOwner::snap);
    EXPECT_TRUE(apps.at(0).program.isEmpty());
    EXPECT_EQ(apps.at(1).desktopID, QStringLiteral("org.example.Editor"));
    EXPECT_EQ(apps.at(1).owner, AppOwner::appImage);
    EXPECT_EQ(apps.at(1).companions,
        (QList<AppLeftover>{
            AppLeftover::at(QStringLiteral("/home/me/.local/share/applications/appimagekit-editor.desktop"), AppLeftover::Kind::menuEntry),
            AppLeftover::at(QStringLiteral("/home/me/.local/share/icons/editor.png"), AppLeftover::Kind::icon)}));
    EXPECT_EQ(apps.at(2).name, QStringLiteral("VLC media player"));
    EXPECT_EQ(apps.at(2).owner, AppOwner::package);
    EXPECT_EQ(apps.at(2).program, QStringLiteral("vlc"));
}

TEST(InstalledAppListing, AnIconGoesWithItsAppImageOnlyWhenNoOtherEntryUsesIt)
{
    const auto image = [](const char* name) {
        return InstalledAppListing::AppImage{QStringLiteral("/home/me/Applications/") + QLatin1String(name) + QStringLiteral(".AppImage"),
            QStringLiteral("org.example.") + QLatin1String(name), QLatin1String(name), {}};
    };
    const auto entry = [](const char* id, const char* program, const char* icon, bool shown = true) {
        return InstalledAppListing::Entry{QLatin1String(id),
            QStringLiteral("/home/me/.local/share/applications/") + QLatin1String(id) + QStringLiteral(".desktop"), QLatin1String(id),
            QLatin1String(program), {}, QLatin1String(icon), shown};
    };
    const QList<InstalledAppListing::Entry> entries{
        // Two entries for one AppImage naming one icon: it goes with it once.
        entry("own-a", "/home/me/Applications/Own.AppImage", "/home/me/.local/share/icons/own.png"),
        entry("own-b", "/home/me/Applications/Own.AppImage", "/home/me/.local/share/icons/own.png"),
        entry("by-path", "/home/me/Applications/ByPath.AppImage", "/home/me/.local/share/icons/shared.png"),
        entry("other", "/usr/bin/other", "/home/me/.local/share/icons/../icons/shared.png"),
        entry("by-name", "/home/me/Applications/ByName.AppImage", "/home/me/.local/share/icons/themed.svg"),
        entry("themed", "/usr/bin/themed", "themed"),
        entry("by-hidden", "/home/me/Applications/ByHidden.AppImage", "/home/me/.local/share/icons/quiet.png"),
        entry("hidden", "/usr/bin/hidden", "/home/me/.local/share/icons/quiet.png", false),
    };
    const QList<InstalledApp> apps
        = InstalledAppListing::list(entries, {image("Own"), image("ByPath"), image("ByName"), image("ByHidden")}, {}, {});
    QHash<QString, QStringList> companions;
    for (const InstalledApp& app : apps) {
        for (const AppLeftover& companion : app.companions)
            companions[app.desktopID].append(AppLeftover::rawValue(companion.kind) + QLatin1Char(':') + QFileInfo(companion.path).fileName());
    }
    EXPECT_EQ(companions.value(QStringLiteral("org.example.Own")),
        (QStringList{"menuEntry:own-a.desktop", "icon:own.png", "menuEntry:own-b.desktop"}));
    EXPECT_EQ(companions.value(QStringLiteral("org.example.ByPath")), QStringList{"menuEntry:by-path.desktop"}) << "another entry names it";
    EXPECT_EQ(companions.value(QStringLiteral("org.example.ByName")), QStringList{"menuEntry:by-name.desktop"}) << "by its theme name";
    EXPECT_EQ(companions.value(QStringLiteral("org.example.ByHidden")), QStringList{"menuEntry:by-hidden.desktop"}) << "a hidden entry too";
    EXPECT_FALSE(std::any_of(apps.cbegin(), apps.cend(), [](const InstalledApp& app) { return app.desktopID == QLatin1String("hidden"); }))
        << "a hidden entry is no app of the list";
}
