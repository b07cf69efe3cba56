#include "Platform/Input/HotKeys/KdeShortcutsFile.h"
#include "Platform/Input/HotKeys/LinuxDesktopKeyBindings.h"

#include "Support/CompiledSchemas.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::KdeShortcutsFile;
using Platform::Linux::GnomeKeyBindings;
using Platform::Linux::LinuxDesktopKeyBindings;

namespace {

// Two of GNOME's schemas as a test gives them, compiled into `folder`; the
// shell's schema is left out, as on a system without it.
bool compileGnomeSchemas(const QString& folder)
{
    return compileSchemas(folder, R"(<schemalist>
  <schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
    <key name="switch-to-workspace-left" type="as"><default>['&lt;Super&gt;Page_Up', '&lt;Control&gt;&lt;Alt&gt;Left']</default></key>
    <key name="show-desktop" type="as"><default>[]</default></key>
    <key name="num-workspaces" type="i"><default>4</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="screensaver" type="as"><default>['&lt;Super&gt;l']</default></key>
    <key name="home" type="s"><default>'&lt;Super&gt;e'</default></key>
  </schema>
</schemalist>
)");
}

} // namespace

TEST(KdeShortcutsFile, ReadsTheActiveShortcutsOfEveryGroup)
{
    const QByteArray file = "[kwin]\n"
                            "_k_friendly_name=KWin\n"
                            "Window Close=Alt+F4,Alt+F4,Close Window\n"
                            "Show Desktop=none,none,Peek at Desktop\n"
                            "Expose=,Ctrl+F9,Present Windows\n"
                            "# a comment=Meta+Q\n"
                            "[org.kde.krunner.desktop]\n"
                            "_launch=Alt+Space\\tAlt+F2\\tSearch,Alt+Space,KRunner\n"
                            "Comma=Ctrl+\\,,none,A comma key\n"
                            "no equals sign\n"
                            "=Meta+X\n";
    EXPECT_EQ(KdeShortcutsFile::accelerators(file),
              (QStringList{"Alt+F4", "Alt+Space", "Alt+F2", "Search", "Ctrl+,"}));

    const QByteArray longLine = "Long=" + QByteArray(KdeShortcutsFile::longestLine, 'x') + "\nShort=Meta+E\n";
    EXPECT_EQ(KdeShortcutsFile::accelerators(longLine), QStringList{"Meta+E"}) << "an overlong line is skipped";
    // The longest line read, and a name of one letter.
    const QByteArray longest = "L=Meta+L," + QByteArray(KdeShortcutsFile::longestLine - 9, 'x') + "\nA=Meta+A\n";
    EXPECT_EQ(KdeShortcutsFile::accelerators(longest), (QStringList{"Meta+L", "Meta+A"}));
    QByteArray many;
    for (int i = 0; i < KdeShortcutsFile::mostShortcuts + 10; ++i)
        many += "a" + QByteArray::number(i) + "=Meta+A\n";
    EXPECT_EQ(KdeShortcutsFile::accelerators(many).size(), KdeShortcutsFile::mostShortcuts);
}

TEST(LinuxDesktopKeyBindings, ReadsTheBindingsOfTheDesktopInUse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!compileGnomeSchemas(folder.path()))
        GTEST_SKIP() << "glib-compile-schemas (libglib2.0-bin) is not installed, so no test schema can be made";
    const QString kdeFile = folder.filePath(QStringLiteral("kglobalshortcutsrc"));
    QFile kde(kdeFile);
    ASSERT_TRUE(kde.open(QIODevice::WriteOnly));
    kde.write("[kwin]\nWindow Close=Alt+F4,Alt+F4,Close Window\n");
    kde.close();

    const QStringList gnome{"<Super>Page_Up", "<Control><Alt>Left", "<Super>l", "<Super>e"};
    const struct {
        const char* desktops;
        QStringList bindings;
    } cases[] = {
        {"GNOME", gnome},
        {"ubuntu:GNOME", gnome},
        {"KDE", {"Alt+F4"}},
        {"XFCE", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        LinuxDesktopKeyBindings bindings(QString::fromUtf8(c.desktops), GnomeKeyBindings(folder.path()), kdeFile);
        QStringList read = bindings.accelerators();
        read.sort();
        QStringList expected = c.bindings;
        expected.sort();
        EXPECT_EQ(read, expected) << c.desktops;
    }
    LinuxDesktopKeyBindings noFile(QStringLiteral("KDE"), GnomeKeyBindings(folder.path()), folder.filePath("absent"));
    EXPECT_TRUE(noFile.accelerators().isEmpty());
}
