#include "Support/ClipboardReader.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <QFile>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Writes its arguments one a line to `record`, then moves the list into
// place whole, so a reader never sees half of it.
QByteArray argumentRecorder(const QString& record)
{
    const QByteArray target = QFile::encodeName(record);
    return "#!/bin/sh\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; done > '" + target + ".part'\nmv '" + target
           + ".part' '" + target + "'\n";
}

void writeProgram(const FileTree& tree, const QString& relative, const QByteArray& contents)
{
    tree.write(relative, contents);
    QFile::setPermissions(tree.filePath(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What a recorder wrote, once it has; empty when nothing came in time.
QByteArray recorded(const QString& path)
{
    QByteArray contents;
    eventually(
        [&] {
            QFile file(path);
            contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return !contents.isEmpty();
        },
        15000);
    return contents;
}

// The person's desktop, laid out in a folder: one application of their own
// and a stand-in for the desktop's address opener.
class PaletteDesktop {
public:
    PaletteDesktop()
    {
        writeProgram(m_tree, QStringLiteral("bin/calculator"), argumentRecorder(launchedWith()));
        m_tree.write(QStringLiteral("data/applications/calculator.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Calculator\nExec="
                         + QFile::encodeName(m_tree.filePath(QStringLiteral("bin/calculator"))) + " a;b \"c;d e\"\n");
        writeProgram(m_tree, QStringLiteral("bin/xdg-open"), argumentRecorder(openedAddresses()));
    }

    QString launchedWith() const { return m_tree.filePath(QStringLiteral("calculator.arguments")); }
    QString openedAddresses() const { return m_tree.filePath(QStringLiteral("xdg-open.arguments")); }

    QProcessEnvironment environment(const VirtualDisplay& display) const
    {
        QProcessEnvironment environment = display.environment();
        // Only the fixture's applications, so none of the machine's outranks them.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_tree.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_tree.filePath(QStringLiteral("system")));
        // Without a session bus GIO would start one tied to this display.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_tree.filePath(QStringLiteral("no-bus")));
        environment.insert(QStringLiteral("PATH"),
                           m_tree.filePath(QStringLiteral("bin")) + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        return environment;
    }

private:
    FileTree m_tree;
};

} // namespace

// The palette's key, a query and Return, through the running application:
// a sum is copied as its plain result, an application starts with the
// arguments its entry gives (a word holding ";" stays one), and a search
// keyword opens the search's address.
TEST(PaletteRowsOnDisplay, ReturnRunsTheRowATypedQueryPutsFirst)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    TemporaryHome home;
    const PaletteDesktop desktop;
    RunningApplication application(home.path(), desktop.environment(display));
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Palette shortcut settled"), 30000))
        << qPrintable(application.output());

    XTestKeyboard keyboard(display.name());
    const auto query = [&keyboard](std::initializer_list<xcb_keysym_t> keys) {
        keyboard.type({XK_Shift_L, XK_Super_L, XK_space});
        keyboard.typeEach(keys);
        keyboard.typeEach({XK_Return});
    };

    query({XK_2, XK_KP_Add, XK_2});
    ClipboardReader clipboard(display.name());
    QByteArray copied;
    EXPECT_TRUE(eventually(
        [&] {
            copied = clipboard.text();
            return copied == "4";
        },
        15000))
        << copied.constData() << "\n"
        << qPrintable(application.output());

    query({XK_c, XK_a, XK_l, XK_c});
    EXPECT_EQ(recorded(desktop.launchedWith()), "a;b\nc;d e\n") << qPrintable(application.output());

    query({XK_g, XK_space, XK_r, XK_u, XK_s, XK_t});
    EXPECT_EQ(recorded(desktop.openedAddresses()), "https://www.google.com/search?q=rust\n")
        << qPrintable(application.output());
}
