#include "Platform/Fake/FakeBackends.h"
#include "Support/BuildPaths.h"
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
        m_process.setProgram(applicationBinary());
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

TEST(ApplicationLifecycle, ASecondStartHandsOverAndTheFirstReopens)
{
    TemporaryHome home;
    RunningApplication first(home.path());
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(first.output());

    RunningApplication second(home.path());
    ASSERT_TRUE(second.process().waitForFinished(5000));
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_FALSE(second.output().contains(QStringLiteral("Launching")));
    EXPECT_TRUE(first.waitForOutput(QStringLiteral("Main window showing system"), 5000)) << qPrintable(first.output());

    ::kill(pid_t(first.process().processId()), SIGTERM);
    EXPECT_TRUE(first.process().waitForFinished(2000));
}

TEST(ApplicationLifecycle, AStartAfterAKilledRunIsNotMistakenForASecondStart)
{
    TemporaryHome home;
    {
        RunningApplication killed(home.path());
        ASSERT_TRUE(killed.waitForOutput(QStringLiteral("Launch finished"), 10000));
        ::kill(pid_t(killed.process().processId()), SIGKILL);
        ASSERT_TRUE(killed.process().waitForFinished(2000));
    }
    RunningApplication next(home.path());
    EXPECT_TRUE(next.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(next.output());
    ::kill(pid_t(next.process().processId()), SIGTERM);
    EXPECT_TRUE(next.process().waitForFinished(2000));
}
