#include "Features/Uninstaller/LeftoverScanner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::LeftoverClaims;
using Features::Uninstaller::LeftoverPlaces;
using Features::Uninstaller::LeftoverScanner;

namespace {

InstalledApp named(const char* id, const char* windowClass, const char* program, const QString& path = {})
{
    InstalledApp app;
    app.desktopID = QString::fromLatin1(id);
    app.path = path;
    app.windowClass = QString::fromLatin1(windowClass);
    app.program = QString::fromLatin1(program);
    return app;
}

class LeftoverScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_places = LeftoverPlaces::forHome(m_home.path(), {});
    }

    QString make(const QString& relative, bool folder = false) const
    {
        const QString path = m_home.filePath(relative);
        QDir().mkpath(folder ? path : QFileInfo(path).path());
        if (!folder) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return path;
    }

    QStringList scannedPaths(const InstalledApp& app, const LeftoverClaims& claims = {},
        const LeftoverScanner::PathRule& rule = {}) const
    {
        QStringList paths;
        for (const AppLeftover& item : LeftoverScanner::scan(app, m_places, claims, rule)) {
            EXPECT_EQ(item.id, item.path);
            EXPECT_FALSE(item.bytes.has_value());
            paths.append(QDir(m_home.path()).relativeFilePath(item.path) + QLatin1Char(':') + AppLeftover::rawValue(item.kind));
        }
        return paths;
    }

    QTemporaryDir m_home;
    LeftoverPlaces m_places;
};

} // namespace

TEST(LeftoverKinds, RawValuesRoundTripExactly)
{
    for (int index = 0; index <= static_cast<int>(AppLeftover::Kind::icon); ++index) {
        const auto kind = static_cast<AppLeftover::Kind>(index);
        EXPECT_EQ(AppLeftover::kindFromRawValue(AppLeftover::rawValue(kind)), kind);
    }
    EXPECT_FALSE(AppLeftover::kindFromRawValue(QStringLiteral("Cache")));
    EXPECT_FALSE(AppLeftover::kindFromRawValue(QString()));
    EXPECT_EQ(AppLeftover::label(AppLeftover::Kind::launchAgent), QStringLiteral("Autostart entry"));
}

TEST(LeftoverNames, UsableNamesAndTheNamesAnAppGoesBy)
{
    const struct {
        const char* name;
        bool usable;
    } cases[] = {{"vlc", true}, {"firefox-esr", true}, {"org.gnome.Maps", true}, {"ab", false}, {"a/b.c", false},
        {".hidden", false}, {"com..x", false}, {"..", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LeftoverScanner::isUsableName(QString::fromLatin1(c.name)), c.usable) << c.name;

    const InstalledApp maps = named("org.gnome.Maps", "gnome-maps", "gnome-maps");
    EXPECT_EQ(LeftoverScanner::names(maps),
        (QStringList{"org.gnome.Maps", "org.gnome.maps", "Maps", "maps", "gnome-maps"}));
    // A window class of the desktop's own folders never becomes a name.
    const InstalledApp odd = named("com.example.odd", "Trash", "ab");
    EXPECT_EQ(LeftoverScanner::names(odd), (QStringList{"com.example.odd", "odd", "trash"}));
}

TEST_F(LeftoverScannerTest, FindsTheAppAndItsPlacesInKindOrder)
{
    const InstalledApp app = named("org.example.Editor", "", "editor", make(QStringLiteral("Applications/Editor.AppImage")));
    make(QStringLiteral(".config/autostart/org.example.Editor.desktop"));
    make(QStringLiteral(".config/autostart/org.example.Editor.agent.desktop"));
    make(QStringLiteral(".config/autostart/org.example.Editorx.desktop"));
    make(QStringLiteral(".config/autostart/org.example.Editor.bak"));
    make(QStringLiteral(".local/state/editor/windows"));
    make(QStringLiteral(".var/app/org.example.Editor"), true);
    make(QStringLiteral(".config/editor/settings.ini"));
    make(QStringLiteral(".cache/org.example.Editor/blob"));
    make(QStringLiteral(".local/share/Editor/db"));
    QFile::link(m_home.filePath(QStringLiteral("gone")), m_home.filePath(QStringLiteral(".cache/editor")));

    EXPECT_EQ(scannedPaths(app),
        (QStringList{"Applications/Editor.AppImage:application", ".local/share/Editor:support",
            ".cache/org.example.Editor:cache", ".config/editor:preferences", ".var/app/org.example.Editor:container",
            ".local/state/editor:savedState", ".config/autostart/org.example.Editor.desktop:launchAgent",
            ".config/autostart/org.example.Editor.agent.desktop:launchAgent"}));

    // Gone from its place, its data is still found; a rule keeps a path out.
    QFile::remove(app.path);
    const QString config = m_home.filePath(QStringLiteral(".config/editor"));
    EXPECT_EQ(scannedPaths(app, {}, [&config](const QString& path) { return path != config; }),
        (QStringList{".local/share/Editor:support", ".cache/org.example.Editor:cache",
            ".var/app/org.example.Editor:container", ".local/state/editor:savedState",
            ".config/autostart/org.example.Editor.desktop:launchAgent",
            ".config/autostart/org.example.Editor.agent.desktop:launchAgent"}));
}

TEST_F(LeftoverScannerTest, SystemdUserUnitsNamedAfterTheAppArePlainFilesOfTheUnitFolder)
{
    const InstalledApp sync = named("org.example.Sync", "", "syncd");
    for (const char* file : {"org.example.Sync.service", "org.example.Sync.tray.timer", "syncd@.service", "Sync.socket",
             "syncd.conf", "org.example.Syncer.service", "other.service", "syncd.service.d/override.conf",
             "default.target.wants/syncd@.service", "nested/org.example.Sync.path"})
        make(QStringLiteral(".config/systemd/user/") + QString::fromLatin1(file));
    make(QStringLiteral(".config/systemd/user/syncd.target"), true);
    make(QStringLiteral("elsewhere/sync.service"));
    ASSERT_TRUE(QFile::link(m_home.filePath(QStringLiteral("elsewhere/sync.service")),
        m_home.filePath(QStringLiteral(".config/systemd/user/syncd.path"))));

    EXPECT_EQ(scannedPaths(sync),
        (QStringList{".config/systemd/user/Sync.socket:launchAgent", ".config/systemd/user/org.example.Sync.service:launchAgent",
            ".config/systemd/user/org.example.Sync.tray.timer:launchAgent", ".config/systemd/user/syncd@.service:launchAgent"}));
    // Found by the id's last part alone: shown, never chosen beforehand.
    EXPECT_TRUE(LeftoverScanner::isLastPartMatch(sync,
        AppLeftover::at(m_home.filePath(QStringLiteral(".config/systemd/user/Sync.socket")), AppLeftover::Kind::launchAgent)));
    EXPECT_FALSE(LeftoverScanner::isLastPartMatch(sync,
        AppLeftover::at(m_home.filePath(QStringLiteral(".config/systemd/user/syncd@.service")), AppLeftover::Kind::launchAgent)));

    // A name another listed app goes by claims nothing; a plain id has no further units.
    const InstalledApp plain = named("syncd", "", "syncd");
    EXPECT_EQ(scannedPaths(plain), QStringList{".config/systemd/user/syncd@.service:launchAgent"});
    EXPECT_TRUE(scannedPaths(plain, LeftoverScanner::claims({plain, sync})).isEmpty());
    EXPECT_EQ(LeftoverScanner::unitName(QStringLiteral("a@.service")), QStringLiteral("a"));
    EXPECT_TRUE(LeftoverScanner::unitName(QStringLiteral(".service")).isEmpty());
}

TEST_F(LeftoverScannerTest, PlainIdsMatchExactlyAndSharedNamesClaimNothing)
{
    make(QStringLiteral(".config/vlc/vlcrc"));
    make(QStringLiteral(".config/autostart/vlc.desktop"));
    make(QStringLiteral(".config/autostart/vlc.tray.desktop"));
    make(QStringLiteral("snap/vlc/common"), true);
    const InstalledApp vlc = named("vlc", "", "vlc");
    EXPECT_EQ(scannedPaths(vlc),
        (QStringList{".config/vlc:preferences", "snap/vlc:container", ".config/autostart/vlc.desktop:launchAgent"}));

    const InstalledApp other = named("org.videolan.Player", "vlc", "");
    const LeftoverClaims claims = LeftoverScanner::claims({vlc, other, vlc});
    EXPECT_EQ(claims.owners().value(QStringLiteral("vlc")), (QSet<QString>{"vlc", "org.videolan.Player"}));
    EXPECT_EQ(claims.owners().value(QStringLiteral("Player")), QSet<QString>{"org.videolan.Player"});
    EXPECT_TRUE(scannedPaths(vlc, claims).isEmpty());

    for (const char* unusable : {"ab", "../x", ".x.y"})
        EXPECT_TRUE(LeftoverScanner::candidatePaths(named(unusable, "", ""), m_places).isEmpty());
}

TEST_F(LeftoverScannerTest, AnIdClaimsNoFolderOfTheDesktopOfAnotherAppOrOfThisProgram)
{
    for (const char* folder : {".local/share/keyrings/login.keyring", ".config/dconf/user", ".config/pulse/cookie",
             ".local/share/Tessary/clipboard.json", ".config/Tessary/settings.plist", ".config/writer/rc",
             ".cache/io.github.someone.Tessary/blob", ".cache/org.example.keyrings/blob"})
        make(QString::fromLatin1(folder));
    make(QStringLiteral(".config/mimeapps.list"));
    make(QStringLiteral(".local/share/recently-used.xbel"));
    const LeftoverClaims claims = LeftoverScanner::claims({named("writer", "", "writer")},
        {m_home.filePath(QStringLiteral(".local/share/Tessary")), m_home.filePath(QStringLiteral(".config/Tessary"))});
    const struct {
        const char* id;
        QStringList found;
    } cases[] = {
        {"io.github.someone.Tessary", {".cache/io.github.someone.Tessary:cache"}},
        {"org.example.keyrings", {".cache/org.example.keyrings:cache"}},
        {"something.keyrings", {}},
        {"org.example.dconf", {}},
        {"org.example.pulse", {}},
        {"org.example.mimeapps.list", {}},
        {"org.example.recently-used.xbel", {}},
        // Thrown away, so missing from the list: the listed writer keeps its folder.
        {"io.github.someone.writer", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scannedPaths(named(c.id, "", ""), claims), c.found) << c.id;
    EXPECT_EQ(scannedPaths(named("writer", "", "writer"), claims), QStringList{".config/writer:preferences"})
        << "a listed app keeps its own";
    EXPECT_TRUE(LeftoverClaims::isDesktopName(QStringLiteral("gvfs-metadata")));
    EXPECT_TRUE(LeftoverClaims::isDesktopName(QStringLiteral("user-dirs.dirs")));
}

TEST_F(LeftoverScannerTest, AMatchByTheIdsLastPartAloneIsToldApart)
{
    const InstalledApp maps = named("org.example.Maps", "gnome-maps", "maps-tool");
    const struct {
        const char* path;
        AppLeftover::Kind kind;
        bool lastPartOnly;
    } cases[] = {
        {"/h/.config/Maps", AppLeftover::Kind::preferences, true},
        {"/h/.cache/maps", AppLeftover::Kind::cache, true},
        {"/h/.cache/org.example.Maps", AppLeftover::Kind::cache, false},
        {"/h/.config/gnome-maps", AppLeftover::Kind::preferences, false},
        {"/h/.local/share/maps-tool", AppLeftover::Kind::support, false},
        {"/h/Applications/Maps", AppLeftover::Kind::application, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeftoverScanner::isLastPartMatch(maps, AppLeftover::at(QString::fromLatin1(c.path), c.kind)), c.lastPartOnly) << c.path;
    // The window class is the last part too: a name the app surely goes by.
    EXPECT_FALSE(LeftoverScanner::isLastPartMatch(named("org.example.Maps", "Maps", ""),
        AppLeftover::at(QStringLiteral("/h/.config/Maps"), AppLeftover::Kind::preferences)));
}

TEST_F(LeftoverScannerTest, CompanionsGoOnlyAsPlainFilesFromTheirOwnPlaces)
{
    InstalledApp app = named("org.example.Editor", "", "", make(QStringLiteral("Applications/Editor.AppImage")));
    app.owner = Features::Uninstaller::AppOwner::appImage;
    for (const char* file : {".local/share/applications/editor.desktop", ".local/share/applications/wine/editor.desktop",
             "elsewhere/applications/editor.desktop", ".local/share/icons/hicolor/48x48/apps/editor.png", ".icons/editor.svg",
             "Applications/editor.png", "Applications/more/editor.png", "Documents/editor.png", "Pictures/photo.png"})
        make(QString::fromLatin1(file));
    make(QStringLiteral("Pictures/holiday"), true);
    ASSERT_TRUE(QFile::link(m_home.filePath(QStringLiteral("Pictures/photo.png")), m_home.filePath(QStringLiteral(".local/share/icons/photo.png"))));
    ASSERT_TRUE(QFile::link(m_home.filePath(QStringLiteral("Pictures")), m_home.filePath(QStringLiteral(".local/share/icons/linked"))));
    const struct {
        const char* path;
        AppLeftover::Kind kind;
        bool goes;
    } cases[] = {
        {".local/share/applications/editor.desktop", AppLeftover::Kind::menuEntry, true},
        {".local/share/applications/wine/editor.desktop", AppLeftover::Kind::menuEntry, true},
        {"elsewhere/applications/editor.desktop", AppLeftover::Kind::menuEntry, false},
        {".local/share/icons/hicolor/48x48/apps/editor.png", AppLeftover::Kind::icon, true},
        {".icons/editor.svg", AppLeftover::Kind::icon, true},
        {"Applications/editor.png", AppLeftover::Kind::icon, true},
        {"Applications/more/editor.png", AppLeftover::Kind::icon, false},
        {"Documents/editor.png", AppLeftover::Kind::icon, false},
        {"Pictures", AppLeftover::Kind::icon, false},
        {".local/share/icons/photo.png", AppLeftover::Kind::icon, false},
        {".local/share/icons/linked/photo.png", AppLeftover::Kind::icon, false},
        {".local/share/icons/linked/holiday", AppLeftover::Kind::icon, false},
        {".local/share/icons/missing.png", AppLeftover::Kind::icon, false},
        {".local/share/icons/hicolor/48x48/apps/editor.png", AppLeftover::Kind::cache, false},
    };
    QStringList expected{QStringLiteral("Applications/Editor.AppImage:application")};
    for (const auto& c : cases) {
        const QString relative = QString::fromLatin1(c.path);
        const QString path = m_home.filePath(relative);
        const AppLeftover companion = AppLeftover::at(path, c.kind);
        EXPECT_EQ(LeftoverScanner::isRemovableCompanion(companion, app, m_places), c.goes) << c.path;
        if (c.goes && !app.companions.contains(companion)) {
            app.companions.append(companion);
            expected.append(relative + QLatin1Char(':') + AppLeftover::rawValue(c.kind));
        }
    }
    EXPECT_EQ(scannedPaths(app), expected);
    // The storage rules still have the last word.
    const QString icon = m_home.filePath(QStringLiteral(".icons/editor.svg"));
    expected.removeAll(QStringLiteral(".icons/editor.svg:icon"));
    EXPECT_EQ(scannedPaths(app, {}, [&icon](const QString& path) { return path != icon; }), expected);
}

// A linked icon or applications folder leads elsewhere (a dotfile manager's
// ~/.icons to ~/Documents): nothing reached through it goes, and an icon
// is an image by its type wherever it lies.
TEST_F(LeftoverScannerTest, ACompanionThroughALinkedIconFolderOrNoImageStays)
{
    InstalledApp app = named("org.example.Editor", "", "", make(QStringLiteral("Applications/Editor.AppImage")));
    app.owner = Features::Uninstaller::AppOwner::appImage;
    make(QStringLiteral("Documents/cv.pdf"));
    make(QStringLiteral("Documents/editor.png"));
    make(QStringLiteral("Documents/editor.desktop"));
    make(QStringLiteral(".local/share/icons/notes.pdf"));
    make(QStringLiteral("Applications/notes.txt"));
    make(QStringLiteral(".local/share/icons/hicolor/48x48/apps/editor.png"));
    ASSERT_TRUE(QFile::link(m_home.filePath(QStringLiteral("Documents")), m_home.filePath(QStringLiteral(".icons"))));
    ASSERT_TRUE(QDir().mkpath(m_home.filePath(QStringLiteral(".local/share"))));
    ASSERT_TRUE(QFile::link(m_home.filePath(QStringLiteral("Documents")), m_home.filePath(QStringLiteral(".local/share/applications"))));
    const struct {
        const char* path;
        AppLeftover::Kind kind;
        bool goes;
    } cases[] = {
        {".icons/cv.pdf", AppLeftover::Kind::icon, false},
        {".icons/editor.png", AppLeftover::Kind::icon, false},
        {".local/share/applications/editor.desktop", AppLeftover::Kind::menuEntry, false},
        {".local/share/icons/notes.pdf", AppLeftover::Kind::icon, false},
        {"Applications/notes.txt", AppLeftover::Kind::icon, false},
        {".local/share/icons/hicolor/48x48/apps/editor.png", AppLeftover::Kind::icon, true},
    };
    for (const auto& c : cases) {
        const AppLeftover companion = AppLeftover::at(m_home.filePath(QString::fromLatin1(c.path)), c.kind);
        EXPECT_EQ(LeftoverScanner::isRemovableCompanion(companion, app, m_places), c.goes) << c.path;
    }
}

TEST(LeftoverPlaces, RelativeOrEmptyBaseFoldersFallBack)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/elsewhere/config/"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("relative"));
    const LeftoverPlaces places = LeftoverPlaces::forHome(QStringLiteral("/home/me"), environment);
    EXPECT_EQ(places.configHome, QStringLiteral("/elsewhere/config"));
    EXPECT_EQ(places.cacheHome, QStringLiteral("/home/me/.cache"));
    EXPECT_EQ(places.dataHome, QStringLiteral("/home/me/.local/share"));
    EXPECT_EQ(places.stateHome, QStringLiteral("/home/me/.local/state"));
}
