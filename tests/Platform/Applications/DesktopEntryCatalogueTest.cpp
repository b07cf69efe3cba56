#include "Platform/Applications/DesktopEntryCatalogue.h"

#include "Support/FileTree.h"
#include "Support/ScopedEnvironment.h"
#include "Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        {"exec-missing.desktop", "Exec=tessary-no-such-program --now\n", std::nullopt},
        {"exec-unparsable.desktop", "Exec=\"true\n", std::nullopt},
        {"hidden-false.desktop", "Hidden=false\nNoDisplay=false\n", QStringLiteral("Werkzeug")},
    };
    DesktopEntryCatalogue catalogue;
    for (const auto& example : cases) {
        tree.write(QString::fromUtf8(example.file), desktopEntry(example.extra));
        EXPECT_EQ(catalogue.displayName(tree.filePath(QString::fromUtf8(example.file))), example.name) << example.file;
    }
    tree.write("nameless.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
    EXPECT_EQ(catalogue.displayName(tree.filePath("nameless.desktop")), std::nullopt);
    tree.write("other-group-first.desktop", "[Extra]\nA=b\n" + desktopEntry(""));
    EXPECT_EQ(catalogue.displayName(tree.filePath("other-group-first.desktop")), std::nullopt);
    tree.write("link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
    EXPECT_EQ(catalogue.displayName(tree.filePath("link.desktop")), std::nullopt);
    EXPECT_EQ(catalogue.displayName(tree.filePath("absent.desktop")), std::nullopt);
}

TEST(DesktopEntryCatalogue, TheNameFollowsTheLanguageOfMessagesWithItsFallbacks)
{
    FileTree tree;
    tree.write("tool.desktop", desktopEntry("Name[de_AT]=Werkzeug (AT)\nName[fr]=Outil\n"));
    const struct {
        QByteArray language, lcAll, lcMessages;
        QString name;
    } cases[] = {
        {"de", "", "", QStringLiteral("Werkzeug")},
        {"", "", "de_AT.UTF-8", QStringLiteral("Werkzeug (AT)")},
        {"", "", "de_CH.UTF-8", QStringLiteral("Werkzeug")},
        {"", "fr_FR.UTF-8", "de_AT.UTF-8", QStringLiteral("Outil")},
        {"it:fr", "", "de_AT.UTF-8", QStringLiteral("Outil")},
        {"", "", "C", QStringLiteral("Tool")},
    };
    DesktopEntryCatalogue catalogue;
    for (const auto& example : cases) {
        ScopedEnvironment environment;
        environment.set("LANGUAGE", example.language);
        environment.set("LC_ALL", example.lcAll);
        environment.set("LC_MESSAGES", example.lcMessages);
        environment.set("LANG", "");
        EXPECT_EQ(catalogue.displayName(tree.filePath("tool.desktop")), example.name)
            << example.language.constData() << " " << example.lcAll.constData() << " " << example.lcMessages.constData();
    }
}

TEST(DesktopEntryCatalogue, TheFileManagerIsTheDefaultHandlerOfFoldersInTheDesktopsLists)
{
    FileTree tree;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", QFile::encodeName(tree.filePath("config")));
    environment.set("XDG_CONFIG_DIRS", "relative/xdg:" + QFile::encodeName(tree.filePath("xdg")));
    environment.set("XDG_DATA_HOME", QFile::encodeName(tree.filePath("data")));
    environment.set("XDG_DATA_DIRS", QFile::encodeName(tree.filePath("share")));
    environment.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    tree.write("xdg/mimeapps.list", "[Default Applications]\ninode/directory=plain.desktop\n");
    tree.write("xdg/gnome-mimeapps.list", "[Default Applications]\ninode/directory=files.desktop\n");
    tree.write("share/applications/files.desktop", desktopEntry(""));
    tree.write("share/applications/plain.desktop", desktopEntry(""));
    DesktopEntryCatalogue catalogue;
    EXPECT_EQ(catalogue.fileManagerEntry(), tree.filePath("share/applications/files.desktop"));
    tree.write("config/mimeapps.list", "[Default Applications]\ninode/directory=plain.desktop\n");
    EXPECT_EQ(catalogue.fileManagerEntry(), tree.filePath("share/applications/plain.desktop"));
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

TEST(DesktopEntryCatalogue, AnExecWordHoldingASemicolonReachesTheProgramAsOneArgument)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    FileTree tree;
    ScopedEnvironment environment;
    environment.set("DISPLAY", display.name());
    // Without a session bus GIO would start one tied to this display, and its
    // end with the display would end the test program.
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(tree.filePath("no-bus")));
    // Writes its arguments one a line, then moves the list into place whole.
    tree.write("argv.sh", "#!/bin/sh\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; done > \"$0.part\"\n"
                          "mv \"$0.part\" \"$0.out\"\n");
    QFile::setPermissions(tree.filePath("argv.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    tree.write("split.desktop", "[Desktop Entry]\nType=Application\nName=Split\nExec=" + QFile::encodeName(tree.filePath("argv.sh"))
                                    + " a;b \"c;d e\"\n");
    DesktopEntryCatalogue catalogue;
    ASSERT_TRUE(catalogue.launch(tree.filePath("split.desktop")).ok());
    const QString written = tree.filePath("argv.sh.out");
    for (int i = 0; i < 2000 && !QFileInfo::exists(written); ++i)
        QThread::msleep(5);
    QFile arguments(written);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll(), "a;b\nc;d e\n");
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

// Packages and anyone with the folder's rights put files under an entry's
// name: none of them may hold the reader, or fill memory.
TEST(DesktopEntryCatalogue, AFifoOrAnOversizedFileIsNoEntry)
{
    FileTree tree;
    tree.write("folder/placeholder", "");
    const QString fifo = tree.filePath("folder/waiting.desktop");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    DesktopEntryCatalogue catalogue;
    auto reading = std::async(std::launch::async, [&] { return catalogue.displayName(fifo); });
    const bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) // free the reader stuck in open, so the test can end
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(answered);
    EXPECT_EQ(reading.get(), std::nullopt);

    // A valid entry padded past 64 KiB is refused unread.
    tree.write("folder/big.desktop", desktopEntry("Comment=" + QByteArray(64 * 1024, 'x') + "\n"));
    EXPECT_EQ(catalogue.displayName(tree.filePath("folder/big.desktop")), std::nullopt);
    tree.write("folder/ordinary.desktop", desktopEntry("Comment=" + QByteArray(60 * 1024, 'x') + "\n"));
    EXPECT_NE(catalogue.displayName(tree.filePath("folder/ordinary.desktop")), std::nullopt);
}
