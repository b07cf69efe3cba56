#include "Features/Uninstaller/LeftoverScanner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::LeftoverPlaces;
using Features::Uninstaller::LeftoverScanner;

namespace {

InstalledApp named(const char* id, const char* windowClass, const char* program, const QString& path = {})
{
    InstalledApp app;
    app.bundleID = QString::fromLatin1(id);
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

    QStringList scannedPaths(const InstalledApp& app, const QSet<QString>& shared = {},
        const LeftoverScanner::PathRule& rule = {}) const
    {
        QStringList paths;
        for (const AppLeftover& item : LeftoverScanner::scan(app, m_places, shared, rule)) {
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
    for (int index = 0; index <= static_cast<int>(AppLeftover::Kind::scripts); ++index) {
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
    const QSet<QString> shared = LeftoverScanner::sharedNames({vlc, other, vlc});
    EXPECT_EQ(shared, QSet<QString>{QStringLiteral("vlc")});
    EXPECT_TRUE(scannedPaths(vlc, shared).isEmpty());

    for (const char* unusable : {"ab", "../x", ".x.y"})
        EXPECT_TRUE(LeftoverScanner::candidatePaths(named(unusable, "", ""), m_places).isEmpty());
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
