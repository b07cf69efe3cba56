#include "Core/Applications/AppIndex.h"

#include "Platform/Applications/DesktopEntryCatalogue.h"
#include "Support/FileTree.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>

using Core::AppIndex;
using Core::LaunchableApp;

// The index over real desktop entries in a person's and a system data folder.
TEST(AppIndexDesktopEntries, ThePersonsEntriesComeFirstAndNamesAreInTheirLanguage)
{
    FileTree tree;
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", QFile::encodeName(tree.filePath("home")));
    environment.set("XDG_DATA_DIRS", QFile::encodeName(tree.filePath("local") + ":" + tree.filePath("system")));
    environment.set("XDG_CURRENT_DESKTOP", "GNOME");
    environment.set("LANGUAGE", "fr");
    auto entry = [&](const QString& path, const QByteArray& name, const QByteArray& extra = {}) {
        tree.write(path, "[Desktop Entry]\nType=Application\nExec=true\nName=" + name + "\n" + extra);
    };
    entry("home/applications/org.example.Editor.desktop", "My Editor");
    entry("system/applications/org.example.Editor.desktop", "Editor");
    entry("home/applications/org.example.Noisy.desktop", "Noisy", "Hidden=true\n");
    entry("system/applications/org.example.Noisy.desktop", "Noisy");
    entry("local/applications/games/chess.desktop", "Chess", "Name[fr]=Échecs\n");
    entry("system/applications/settings.desktop", "Settings", "OnlyShowIn=KDE;\n");
    // A FIFO under an entry's name is no entry: opening it would wait for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.filePath("home/applications/stuck.desktop")).constData(), 0600), 0);

    Platform::Linux::DesktopEntryCatalogue catalogue;
    const QList<LaunchableApp> apps = AppIndex::scan(catalogue);
    QStringList described;
    // The desktop's own file manager may join them; only the tree's entries count here.
    for (const LaunchableApp& app : apps) {
        if (app.url.toLocalFile().startsWith(QFileInfo(tree.path()).canonicalFilePath()))
            described.append(app.name + " = " + app.desktopID.value_or(QString()));
    }
    EXPECT_EQ(described, (QStringList{"Échecs = games-chess", "My Editor = org.example.Editor"}));
}
