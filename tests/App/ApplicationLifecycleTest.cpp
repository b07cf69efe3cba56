#include "App/AppDelegate.h"
#include "App/TerminationSignal.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The real application, started headless with its own support folder.
class RunningApplication {
public:
    explicit RunningApplication(const QString& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TESSARY_HOME"), home);
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(TESSARY_BINARY));
        m_process.start();
    }

    bool waitForOutput(const QString& text, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_output.contains(text)) {
            if (clock.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(50);
            m_output += QString::fromUtf8(m_process.readAllStandardError());
        }
        return true;
    }

    QProcess& process() { return m_process; }
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardError());
        return m_output;
    }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

TEST(ApplicationLifecycle, SigtermQuitsWithinASecondThroughTheTeardown)
{
    TemporaryHome home;
    RunningApplication application(home.path());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(application.output());
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/Tessary")));

    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(application.process().processId()), SIGTERM);
    ASSERT_TRUE(application.process().waitForFinished(1000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(application.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(application.process().exitCode(), 0);
    const QString output = application.output();
    EXPECT_TRUE(output.contains(QStringLiteral("Teardown finished"))) << qPrintable(output);
    EXPECT_EQ(output.count(QStringLiteral("Teardown started")), 1);
}

TEST(ApplicationLifecycle, LaunchAndTeardownRunOnceEach)
{
    TemporaryHome home;
    const auto& settings = Platform::Fake::FakeBackends::installed().fakeUserDefaults();
    const int flushes = settings.flushCount();
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    delegate.applicationDidFinishLaunching();
    EXPECT_TRUE(delegate.hasLaunched());
    ASSERT_NE(delegate.terminationSignal(), nullptr);
    EXPECT_TRUE(delegate.terminationSignal()->isLive());
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
    delegate.applicationWillTerminate();
    delegate.applicationWillTerminate();
    EXPECT_TRUE(delegate.hasTornDown());
    EXPECT_EQ(settings.flushCount(), flushes + 1); // the settings reach the disk before the process ends
}
