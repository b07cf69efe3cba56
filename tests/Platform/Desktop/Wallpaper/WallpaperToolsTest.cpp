#include "Platform/Desktop/Wallpaper/PlasmaWallpaperBackend.h"
#include "Platform/Desktop/Wallpaper/XfceWallpaperBackend.h"

#include "Support/ScopedEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::WallpaperScreen;
using Platform::Linux::PlasmaWallpaperBackend;
using Platform::Linux::XfceWallpaperBackend;

namespace {

// A name a shell would split, unquote or run, which must arrive whole.
const QString oddPicture = QStringLiteral("/home/ana/Pictures/sea 'n' \"$(touch pwned)\".png");

// Stand-ins for the desktops' tools: each writes its arguments, one per
// NUL, and a line end per call to the log, then answers from `answers`.
class ToolFixtures {
public:
    ToolFixtures()
    {
        environment.set("WALLPAPER_TOOL_LOG", log().toUtf8());
    }

    QString tool(const QString& name, const QString& answers = QString())
    {
        const QString path = folder.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> \"$WALLPAPER_TOOL_LOG\"\n"
                     "printf '\\n' >> \"$WALLPAPER_TOOL_LOG\"\n");
        script.write(answers.toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString log() const { return folder.filePath(QStringLiteral("calls")); }

    // Every call's arguments, in order.
    QList<QStringList> calls() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> list;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList arguments;
            for (const QByteArray& argument : line.split('\0'))
                arguments.append(QString::fromUtf8(argument));
            arguments.removeLast();
            list.append(arguments);
        }
        return list;
    }

    QTemporaryDir folder;
    ScopedEnvironment environment;
};

} // namespace

TEST(PlasmaWallpaperBackend, SetsThroughItsToolAndReadsTheScreensDesktopGroupByGroup)
{
    ToolFixtures fixtures;
    const QString applets = fixtures.folder.filePath(QStringLiteral("appletsrc"));
    QFile file(applets);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Containments][7]\nlastScreen=1\n\n[Containments][7][Wallpaper][org.kde.image][General]\nImage=x\n"
               "[Containments][9][Wallpaper][org.kde.slideshow][General]\nSlidePaths=/p/slides\n"
               "[Containments][9][Wallpaper][org.kde.image][General]\n");
    file.close();
    const QString readConfig = fixtures.tool(QStringLiteral("kreadconfig5"), QStringLiteral(R"(case "$*" in
  *"--group 7 --key lastScreen") echo 1 ;;
  *"--group 9 --key lastScreen") echo 0 ;;
  *"--group 7 --key wallpaperplugin") echo org.kde.image ;;
  *"--group 9 --key wallpaperplugin") echo org.kde.slideshow ;;
  *"--group 7 --group Wallpaper --group org.kde.image --group General --key Image") echo "file:///p/old%20one.png" ;;
  *"--key SlidePaths") echo "/p/slides,/p/more" ;;
esac
)"));
    PlasmaWallpaperBackend backend({fixtures.tool(QStringLiteral("plasma-apply-wallpaperimage")), readConfig}, applets);

    EXPECT_EQ(PlasmaWallpaperBackend::containmentsWithWallpaper(QString::fromUtf8(
                  "[Containments][7][Wallpaper][a]\n[Containments][9][Wallpaper][b]\n[Containments][7][Wallpaper][c]\n")),
              (QStringList{QStringLiteral("7"), QStringLiteral("9")}));
    const WallpaperScreen primary{QStringLiteral("eDP-1"), {}, 0};
    const WallpaperScreen second{QStringLiteral("HDMI-1"), {}, 1};
    EXPECT_EQ(backend.current(second), (Platform::DesktopWallpaper{QStringLiteral("/p/old one.png"), false, {}}));
    EXPECT_EQ(backend.current(primary), (Platform::DesktopWallpaper{QStringLiteral("/p/slides"), true, {}}));
    EXPECT_EQ(backend.current({QStringLiteral("DP-3"), {}, 2}), std::nullopt);

    const qsizetype readsBefore = fixtures.calls().size();
    EXPECT_EQ(backend.set(oddPicture, {primary, second}), 0);
    const auto calls = fixtures.calls();
    ASSERT_EQ(calls.size(), readsBefore + 1) << "one call serves every screen";
    EXPECT_EQ(calls.last(), QStringList{oddPicture});
    EXPECT_EQ(calls.first(), (QStringList{QStringLiteral("--file"), applets, QStringLiteral("--group"),
                                         QStringLiteral("Containments"), QStringLiteral("--group"), QStringLiteral("7"),
                                         QStringLiteral("--key"), QStringLiteral("lastScreen")}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(backend.putBack({QStringLiteral("/p/slides"), true, {}}, primary)) << "a slideshow is not set back";
}

TEST(XfceWallpaperBackend, WritesEveryWorkspaceOfTheMonitorAndReadsTheFirst)
{
    ToolFixtures fixtures;
    const QString query = fixtures.tool(QStringLiteral("xfconf-query"), QStringLiteral(R"(case "$*" in
  *" -l") printf '%s\n' /backdrop/screen0/monitorHDMI-1/workspace1/last-image /backdrop/screen0/monitorHDMI-1/workspace0/last-image /backdrop/screen0/monitorHDMI-1/workspace0/image-style /backdrop/screen0/monitorHDMI-10/workspace0/last-image ;;
  *"-p /backdrop/screen0/monitorHDMI-1/workspace0/last-image") echo /p/old.png ;;
esac
)"));
    XfceWallpaperBackend backend({query, {}});
    const WallpaperScreen screen{QStringLiteral("HDMI-1"), {}, 0};
    EXPECT_EQ(backend.current(screen), (Platform::DesktopWallpaper{QStringLiteral("/p/old.png"), false, {}}));
    EXPECT_EQ(backend.set(oddPicture, {screen}), 0);
    const auto calls = fixtures.calls();
    ASSERT_GE(calls.size(), 3);
    const QStringList expectedStart{QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p")};
    const QStringList written{QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"), oddPicture};
    EXPECT_EQ(calls.at(calls.size() - 2),
              expectedStart + QStringList{QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image")} + written);
    EXPECT_EQ(calls.last(),
              expectedStart + QStringList{QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/last-image")} + written);
    EXPECT_EQ(XfceWallpaperBackend::imageProperties(QString(), QStringLiteral("DP-2")),
              QStringList{QStringLiteral("/backdrop/screen0/monitorDP-2/workspace0/last-image")});
}

TEST(XfceWallpaperBackend, CountsAScreenWhoseToolFailedAsRefused)
{
    ToolFixtures fixtures;
    XfceWallpaperBackend backend({fixtures.tool(QStringLiteral("xfconf-query"), QStringLiteral("exit 1\n")), {}});
    EXPECT_EQ(backend.set(QStringLiteral("/p/a.png"), {{QStringLiteral("HDMI-1"), {}, 0}, {QStringLiteral("DP-1"), {}, 1}}), 2);
    EXPECT_EQ(backend.current({QStringLiteral("HDMI-1"), {}, 0}), std::nullopt);
}
