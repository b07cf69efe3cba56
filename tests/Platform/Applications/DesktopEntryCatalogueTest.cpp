#include "Platform/Applications/DesktopEntryCatalogue.h"

#include "Support/FileTree.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>

using Platform::Linux::DesktopEntryCatalogue;

namespace {

QByteArray desktopEntry(const QByteArray& extra)
{
    return "[Desktop Entry]\nType=Application\nName=Tool\nName[de]=Werkzeug\nExec=true %U\n" + extra;
}

} // namespace

TEST(DesktopEntryCatalogue, FoldersComeFromTheDataHomeThenTheDataDirsSkippingRelativeOnes)
{
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", "/home/ann/.local/share");
    environment.set("XDG_DATA_DIRS", "/usr/local/share:relative/share:/usr/share/:/usr/share");
    DesktopEntryCatalogue catalogue;
    EXPECT_EQ(catalogue.folders(), (QStringList{"/home/ann/.local/share/applications", "/usr/local/share/applications",
                                                "/usr/share/applications"}));
}

TEST(DesktopEntryCatalogue, ShowsOnFollowsTheFirstDesktopNamedInEitherList)
{
    const QStringList gnome{"GNOME"};
    EXPECT_TRUE(DesktopEntryCatalogue::showsOn({}, {}, {}));
    EXPECT_FALSE(DesktopEntryCatalogue::showsOn({"KDE"}, {}, gnome));
    EXPECT_TRUE(DesktopEntryCatalogue::showsOn({"KDE", "GNOME"}, {}, gnome));
    EXPECT_FALSE(DesktopEntryCatalogue::showsOn({}, {"GNOME"}, gnome));
    EXPECT_TRUE(DesktopEntryCatalogue::showsOn({"ubuntu"}, {"GNOME"}, {"ubuntu", "GNOME"}));
    EXPECT_FALSE(DesktopEntryCatalogue::showsOn({"KDE"}, {}, {}));
}

TEST(DesktopEntryCatalogue, ReadsTheLocalisedNameAndLeavesOutEntriesNotToBeListed)
{
    FileTree tree;
    ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "GNOME");
    environment.set("LANGUAGE", "de");
    const struct {
        const char* file;
        QByteArray extra;
        std::optional<QString> name;
    } cases[] = {
        {"plain.desktop", "", QStringLiteral("Werkzeug")},
        {"hidden.desktop", "Hidden=true\n", std::nullopt},
        {"nodisplay.desktop", "NoDisplay=true\n", std::nullopt},
        {"tryexec-missing.desktop", "TryExec=/nonexistent/tessary-tool\n", std::nullopt},
        {"tryexec-present.desktop", "TryExec=/bin/sh\n", QStringLiteral("Werkzeug")},
        {"kde-only.desktop", "OnlyShowIn=KDE;\n", std::nullopt},
        {"gnome-only.desktop", "OnlyShowIn=KDE;GNOME;\n", QStringLiteral("Werkzeug")},
        {"not-gnome.desktop", "NotShowIn=GNOME;\n", std::nullopt},
    };
    DesktopEntryCatalogue catalogue;
    for (const auto& example : cases) {
        tree.write(QString::fromUtf8(example.file), desktopEntry(example.extra));
        EXPECT_EQ(catalogue.displayName(tree.filePath(QString::fromUtf8(example.file))), example.name) << example.file;
    }
    tree.write("link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
    EXPECT_EQ(catalogue.displayName(tree.filePath("link.desktop")), std::nullopt);
    EXPECT_EQ(catalogue.displayName(tree.filePath("absent.desktop")), std::nullopt);
}

TEST(DesktopEntryCatalogue, LaunchingAnEntryThatIsGoneFailsWithASentence)
{
    DesktopEntryCatalogue catalogue;
    const auto launched = catalogue.launch(QStringLiteral("/nonexistent/tessary.desktop"));
    EXPECT_FALSE(launched.ok());
    EXPECT_FALSE(launched.error().isEmpty());
}

TEST(DesktopEntryCatalogue, LaunchingRunsTheExecLineWithoutAShell)
{
    FileTree tree;
    const QByteArray folder = QFile::encodeName(tree.path());
    // A shell would run the substitution and make "x"; started directly,
    // touch receives the text as it stands.
    tree.write("touch.desktop", "[Desktop Entry]\nType=Application\nName=Touch\nExec=touch " + folder + "/made " + folder
                                    + "/$(echo)x\n");
    DesktopEntryCatalogue catalogue;
    ASSERT_TRUE(catalogue.launch(tree.filePath("touch.desktop")).ok());
    // touch makes its files one after the other, soon; wait for the last in
    // small steps, with room for a loaded machine.
    for (int i = 0; i < 2000 && !QFileInfo::exists(tree.filePath("$(echo)x")); ++i)
        QThread::msleep(5);
    EXPECT_TRUE(QFileInfo::exists(tree.filePath("made")));
    EXPECT_TRUE(QFileInfo::exists(tree.filePath("$(echo)x")));
    EXPECT_FALSE(QFileInfo::exists(tree.filePath("x")));
}

TEST(DesktopEntryCatalogue, LaunchingOnAnAddressHandsItOverAsOneArgument)
{
    FileTree tree;
    const QByteArray folder = QFile::encodeName(tree.path());
    tree.write("browser.desktop", "[Desktop Entry]\nType=Application\nName=Browser\nExec=mkdir -p " + folder + "/%u\n");
    DesktopEntryCatalogue catalogue;
    ASSERT_TRUE(catalogue.launchOn(tree.filePath("browser.desktop"), QUrl(QStringLiteral("https://example.com/a;b$(echo)x c")))
                    .ok());
    // Whole, the address makes one nested folder; split by a shell it would not.
    const QString made = tree.filePath("https:/example.com/a;b$(echo)x%20c");
    for (int i = 0; i < 2000 && !QFileInfo::exists(made); ++i)
        QThread::msleep(5);
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_FALSE(catalogue.launchOn(QStringLiteral("/nonexistent/tessary.desktop"), QUrl(QStringLiteral("https://example.com")))
                     .ok());
}
