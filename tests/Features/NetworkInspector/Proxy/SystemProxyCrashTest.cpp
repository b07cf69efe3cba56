#include "Features/NetworkInspector/Proxy/SystemProxy.h"

#include "Base/Process/Subprocess.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Network/Proxy/GnomeDesktopProxy.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

using Features::NetworkInspector::ProxyEnvironmentFile;
using Features::NetworkInspector::SystemProxy;

namespace {

// What a run of the application holds: its settings file, GNOME's settings
// through GIO and the environment file, all under `folder`.
struct InspectorRun {
    explicit InspectorRun(const QString& folder)
        : store(folder + QStringLiteral("/settings.plist"))
        , proxy([this]() -> Platform::DesktopProxy& { return desktop; }, rules, ProxyEnvironmentFile(folder))
    {
    }

    Platform::Linux::FileUserDefaults store;
    Core::SettingsRules rules{store};
    Platform::Linux::GioDesktopSettings settings;
    Platform::Linux::GnomeDesktopProxy desktop{settings};
    SystemProxy proxy;
};

} // namespace

// Run by the next test in a process of its own, which it kills once the
// desktop points at the proxy.
TEST(SystemProxyCrashChild, PointsTheDesktopAndWaitsToBeKilled)
{
    const QByteArray folder = qgetenv("TESSARY_INSPECTOR_CHILD_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "only run as the child of the crash test";
    InspectorRun run(QString::fromLocal8Bit(folder));
    const bool applied = run.proxy.apply(8888, QStringLiteral("GNOME")).kind == SystemProxy::ApplyOutcome::Kind::applied;
    std::fputs(applied ? "applied\n" : "failed\n", stdout);
    std::fflush(stdout);
    QThread::sleep(60);
}

// GLib settles its settings backend and configuration folder once per process.
TEST(SystemProxyCrash, ARunKilledRightAfterPointingIsPutBackAtTheNextLaunch)
{
    if (!TestCopy::runsAloneHere())
        return;
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty() || !QFile::exists("/usr/share/glib-2.0/schemas/org.gnome.system.proxy.gschema.xml"))
        GTEST_SKIP() << "gsettings or gsettings-desktop-schemas is not installed";
    QTemporaryDir folder;
    ScopedEnvironment environment;
    environment.set("GSETTINGS_BACKEND", "keyfile");
    environment.set("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    environment.set("TESSARY_INSPECTOR_CHILD_FOLDER", QFile::encodeName(folder.path()));
    const auto get = [&](const QString& schema, const QString& key) {
        const auto output = Base::Subprocess::run(gsettings, {QStringLiteral("get"), schema, key}, 10);
        return output ? output->standardOut.trimmed() : QString();
    };
    Base::Subprocess::run(gsettings, {"set", "org.gnome.system.proxy", "mode", "auto"}, 10);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SystemProxyCrashChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("applied\n") && !said.contains("failed\n") && child.waitForReadyRead(20000))
        said += child.readAllStandardOutput();
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_TRUE(said.contains("applied")) << said.toStdString();
    ASSERT_EQ(get("org.gnome.system.proxy", "mode"), "'manual'");
    ASSERT_EQ(get("org.gnome.system.proxy.http", "host"), "'127.0.0.1'");
    ASSERT_TRUE(QFile::exists(folder.filePath("proxy.env")));

    InspectorRun next(folder.path());
    EXPECT_EQ(next.proxy.repairAfterUncleanExit(8888), SystemProxy::Repair::restored);
    EXPECT_EQ(get("org.gnome.system.proxy", "mode"), "'auto'");
    EXPECT_EQ(get("org.gnome.system.proxy.http", "host"), "''");
    EXPECT_FALSE(next.proxy.hasUnrestoredChange());
    EXPECT_FALSE(QFile::exists(folder.filePath("proxy.env")));
}
