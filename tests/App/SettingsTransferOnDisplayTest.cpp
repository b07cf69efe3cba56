#include "Features/SettingsTransfer/SettingsArchive.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FocusedWindow.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/RequireServer.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

// Named, so that no helper meets another test's in a unity batch.
namespace SettingsTransferOnDisplayTests {

using Features::SettingsTransfer::SettingsArchive;

// Types a path as the person would into a file dialog's name field.
void typePath(XTestKeyboard& keyboard, const QString& text)
{
    for (const QChar c : text) {
        const char ascii = c.toLatin1();
        if (ascii >= 'A' && ascii <= 'Z')
            keyboard.type({XK_Shift_L, xcb_keysym_t(ascii - 'A' + 'a')});
        else if (ascii == '_')
            keyboard.type({XK_Shift_L, XK_minus});
        else
            keyboard.type({xcb_keysym_t(ascii)});
    }
}

void typeWords(XTestKeyboard& keyboard, const char* text)
{
    for (const char* c = text; *c; ++c)
        keyboard.type({*c == ' ' ? xcb_keysym_t(XK_space) : xcb_keysym_t(*c)});
}

// The application's settings window, opened from the palette as the person
// would, with its search field holding the focus.
bool openSettings(XTestKeyboard& keyboard, xcb_connection_t* connection, RunningApplication& application)
{
    if (!application.waitForOutput(QStringLiteral("Palette shortcut settled"), 30000))
        return false;
    keyboard.type({XK_Shift_L, XK_Super_L, XK_space});
    typeWords(keyboard, "tessary settings");
    keyboard.type({XK_Return});
    return eventually([&] { return focusedWindowTitle(connection) == "General"; }, 10000);
}

// The process of the relaunched application: the one running our binary with
// `home` as its support folder.
std::optional<pid_t> relaunchedApplication(const QString& home)
{
    const QString binary = QFileInfo(applicationBinary()).canonicalFilePath();
    const QByteArray wanted = "TESSARY_HOME=" + home.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != binary)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(wanted))
            return pid;
    }
    return std::nullopt;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray exportedTunnels =
    R"([{"id":"6E1A2B3C-0000-4000-8000-000000000001","serverID":"6E1A2B3C-0000-4000-8000-000000000002",)"
    R"("name":"db","kind":"local","localPort":15432,"targetHost":"localhost","remotePort":5432,"startsAtLaunch":true}])";


// A private display, a connection that watches which window has the focus,
// and a keyboard that types into it.
class SettingsTransferOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(m_display);
        m_watcher.reset(xcb_connect(m_display.name().constData(), nullptr));
        ASSERT_FALSE(xcb_connection_has_error(m_watcher.get()));
        m_keyboard = std::make_unique<XTestKeyboard>(m_display.name());
    }

    VirtualDisplay m_display;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_watcher{nullptr, &xcb_disconnect};
    std::unique_ptr<XTestKeyboard> m_keyboard;
};

// Settings of every kind, and a list, leave one computer through the General
// pane's export and its save dialog, and arrive on another through its import,
// its open dialog, the confirmation and the reopening it asks for: afterwards
// the second home holds exactly the first one's exportable settings.
TEST_F(SettingsTransferOnDisplay, ExportedSettingsArriveWholeThroughTheImportAndTheReopening)
{
    xcb_connection_t* const connection = m_watcher.get();
    XTestKeyboard& keyboard = *m_keyboard;
    QTemporaryDir carried;
    const QString archivePath = carried.filePath(QStringLiteral("moved.tessarysettings"));

    // The first computer: one setting of each kind the keys store, and a tunnel
    // that starts at launch.
    TemporaryHome first;
    const QString firstSettings = first.path() + "/config/Tessary/settings.plist";
    writeFile(first.path() + "/Tessary/tunnels.json", exportedTunnels);
    {
        QDir().mkpath(first.path() + "/config/Tessary");
        Platform::Linux::FileUserDefaults defaults(firstSettings, std::chrono::milliseconds(0));
        defaults.setObject("clipboard.maxEntries", 77);
        defaults.setObject("clipboard.pollInterval", 2.5);
        defaults.setObject("keepAwake.allowsDisplaySleep", true);
        defaults.setObject("camera.shape", "square");
        defaults.setObject("clipboard.ignoredBundleIDs", QStringList{"org.example.vault", "org.example.keys"});
        defaults.setObject("water.intervalMinutes", 45);
    }
    {
        RunningApplication application(first.path(), m_display.environment());
        ASSERT_TRUE(openSettings(keyboard, connection, application)) << qPrintable(application.output());
        // From the search field, back past the import button to the export one.
        keyboard.type({XK_Shift_L, XK_Tab});
        keyboard.type({XK_Shift_L, XK_Tab});
        keyboard.type({XK_space});
        ASSERT_TRUE(eventually([&] { return focusedWindowTitle(connection) == "Export Settings"; }, 10000))
            << qPrintable(application.output());
        keyboard.type({XK_Control_L, XK_a});
        typePath(keyboard, archivePath);
        keyboard.type({XK_Return});
        ASSERT_TRUE(application.waitForOutput(QStringLiteral("Settings exported"), 10000)) << qPrintable(application.output());
        ASSERT_TRUE(application.quit());
    }
    ASSERT_TRUE(QFile::exists(archivePath));

    // The second computer has settings of its own, some of them exportable.
    TemporaryHome second;
    const QString secondSettings = second.path() + "/config/Tessary/settings.plist";
    {
        QDir().mkpath(second.path() + "/config/Tessary");
        Platform::Linux::FileUserDefaults defaults(secondSettings, std::chrono::milliseconds(0));
        defaults.setObject("clipboard.maxEntries", 5);
        defaults.setObject("keepAwake.allowsDisplaySleep", false);
        defaults.setObject("timer.focusWorkMinutes", 50);
    }
    {
        RunningApplication application(second.path(), m_display.environment());
        ASSERT_TRUE(openSettings(keyboard, connection, application)) << qPrintable(application.output());
        keyboard.type({XK_Shift_L, XK_Tab});
        keyboard.type({XK_space});
        ASSERT_TRUE(eventually([&] { return focusedWindowTitle(connection) == "Import Settings"; }, 10000))
            << qPrintable(application.output());
        keyboard.type({XK_Control_L, XK_a});
        typePath(keyboard, archivePath);
        keyboard.type({XK_Return});
        // Staged, and the confirmation holds the focus with reopening its default.
        ASSERT_TRUE(eventually([&] { return QFile::exists(second.path() + "/Tessary/pending-import.tessarysettings"); },
                               10000))
            << qPrintable(application.output());
        QThread::msleep(500);
        ASSERT_TRUE(eventually([&] { return focusedWindowTitle(connection) == "Import Settings"; }, 10000));
        keyboard.type({XK_Return});
        ASSERT_TRUE(application.waitForEnd(20000)) << qPrintable(application.output());
    }

    // The reopened application applies the import before anything reads a
    // setting; it is ended once the pending file is gone.
    std::optional<pid_t> reopened;
    ASSERT_TRUE(eventually([&] { return (reopened = relaunchedApplication(second.path())).has_value(); }, 20000))
        << "the application did not reopen";
    const bool applied =
        eventually([&] { return !QFile::exists(second.path() + "/Tessary/pending-import.tessarysettings"); }, 20000);
    QThread::msleep(500);
    ::kill(*reopened, SIGTERM);
    EXPECT_TRUE(eventually([&] { return ::kill(*reopened, 0) != 0; }, 10000));
    ASSERT_TRUE(applied);
    EXPECT_FALSE(QFile::exists(second.path() + "/Tessary/pending-import.tessarysettings.failed"));

    // Every exportable key is as the first computer had it: none lost, none
    // of the second's own left behind.
    Platform::Linux::FileUserDefaults exported(firstSettings, std::chrono::milliseconds(0));
    Platform::Linux::FileUserDefaults imported(secondSettings, std::chrono::milliseconds(0));
    EXPECT_EQ(exported.integer("clipboard.maxEntries"), 77);
    for (const QString& key : SettingsArchive::exportableKeys())
        EXPECT_TRUE(imported.object(key) == exported.object(key)) << qPrintable(key);
    for (const char* seeded : {"clipboard.maxEntries", "clipboard.pollInterval", "keepAwake.allowsDisplaySleep",
                               "camera.shape", "clipboard.ignoredBundleIDs", "water.intervalMinutes"})
        EXPECT_TRUE(imported.object(seeded).has_value()) << seeded;
    EXPECT_FALSE(imported.object("timer.focusWorkMinutes").has_value());
    // Settings that do not travel stay the second computer's.
    EXPECT_TRUE(imported.boolean("welcome.completed"));

    // The tunnel arrives, switched off.
    const QJsonArray tunnels = QJsonDocument::fromJson(readFile(second.path() + "/Tessary/tunnels.json")).array();
    ASSERT_EQ(tunnels.size(), 1);
    EXPECT_EQ(tunnels.at(0).toObject().value("name"), QJsonValue("db"));
    EXPECT_EQ(tunnels.at(0).toObject().value("localPort"), QJsonValue(15432));
    EXPECT_EQ(tunnels.at(0).toObject().value("startsAtLaunch"), QJsonValue(false));
    // What was there before is kept aside.
    EXPECT_FALSE(QDir(second.path() + "/Tessary/Settings Backups").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The General pane's "Report a Problem…" opens the report; "Email…" hands it
// to the desktop's mail program as separate arguments, the report attached
// from a folder only this person can read.
TEST_F(SettingsTransferOnDisplay, TheReportIsMailedThroughXdgEmailFromAPrivateFolder)
{
    xcb_connection_t* const connection = m_watcher.get();
    XTestKeyboard& keyboard = *m_keyboard;

    // xdg-email's stand-in writes each argument on a line of its own.
    QTemporaryDir bin;
    const QString recorded = bin.filePath(QStringLiteral("arguments"));
    writeFile(bin.filePath(QStringLiteral("xdg-email")),
              QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                  .arg(recorded)
                  .toUtf8());
    QFile::setPermissions(bin.filePath(QStringLiteral("xdg-email")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryDir runtime;
    QProcessEnvironment environment = m_display.environment();
    environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    TemporaryHome home;
    RunningApplication application(home.path(), environment);
    ASSERT_TRUE(openSettings(keyboard, connection, application)) << qPrintable(application.output());
    // From the search field, back past the settings file's five controls.
    for (int i = 0; i < 6; ++i)
        keyboard.type({XK_Shift_L, XK_Tab});
    keyboard.type({XK_space});
    ASSERT_TRUE(eventually([&] { return focusedWindowTitle(connection) == "Report a Problem"; }, 10000))
        << qPrintable(application.output());
    typeWords(keyboard, "it froze after waking");
    // The buttons wait for the facts and the log to be gathered.
    QThread::msleep(1500);
    keyboard.type({XK_Shift_L, XK_Tab});
    keyboard.type({XK_space});
    ASSERT_TRUE(eventually([&] { return QFile::exists(recorded); }, 10000)) << qPrintable(application.output());

    const QStringList arguments = QString::fromUtf8(readFile(recorded)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 7) << qPrintable(arguments.join(" | "));
    EXPECT_EQ(arguments.mid(0, 5), (QStringList{"--subject", "Tessary problem report", "--body", "it froze after waking",
                                                "--attach"}));
    EXPECT_EQ(arguments.at(6), "support@tessary.com");
    const QString attached = arguments.at(5);
    EXPECT_TRUE(attached.startsWith(runtime.path() + QLatin1Char('/'))) << qPrintable(attached);
    const QByteArray report = readFile(attached);
    EXPECT_TRUE(report.startsWith("Tessary problem report")) << report.left(200).constData();
    EXPECT_TRUE(report.contains("it froze after waking"));
    EXPECT_EQ(QFile::permissions(attached) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(QFile::permissions(QFileInfo(attached).path()) & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
              QFile::Permissions());
}

} // namespace SettingsTransferOnDisplayTests
