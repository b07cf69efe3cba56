#include "RunningApplication.h"

#include "BuildPaths.h"

#include "Platform/Settings/FileUserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <limits>

void RunningApplication::startPastTheGreeting(const QString& home)
{
    const QString folder = home + QStringLiteral("/config/Tessary");
    QDir().mkpath(folder);
    Platform::Linux::FileUserDefaults defaults(folder + QStringLiteral("/settings.plist"), std::chrono::milliseconds(0));
    const auto keep = [&defaults](const QString& key, const Platform::SettingsValue& value) {
        if (!defaults.object(key))
            defaults.setObject(key, value);
    };
    keep(QStringLiteral("welcome.completed"), Platform::SettingsValue(true));
    keep(QStringLiteral("whatsNew.lastSeenBuild"), Platform::SettingsValue(std::numeric_limits<qint64>::max()));
    defaults.flush();
}

RunningApplication::RunningApplication(const QString& home, const QProcessEnvironment& settings, rlim_t descriptorLimit,
                                       Greeting greeting)
{
    if (greeting == Greeting::pastIt)
        startPastTheGreeting(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TESSARY_HOME"), home);
    environment.insert(settings);
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(applicationBinary());
    if (descriptorLimit != 0)
        m_process.setChildProcessModifier([descriptorLimit] {
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = descriptorLimit;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
    m_process.start();
}

// A test that failed half way leaves no application behind. The quit is
// judged too: an application that crashed on it, or whose sanitizers
// reported a fault at any time (leaks are reported at exit), fails the test.
RunningApplication::~RunningApplication()
{
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (m_process.waitForFinished(10000)) {
            EXPECT_TRUE(m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0)
                << "The application did not quit cleanly on SIGTERM (status " << m_process.exitCode() << "):\n"
                << output().toStdString();
        } else {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }
    const QString report = sanitizerReport(output());
    EXPECT_TRUE(report.isEmpty()) << "The application's sanitizers reported:\n" << report.toStdString();
}

QString RunningApplication::sanitizerReport(const QString& output)
{
    // AddressSanitizer's and LeakSanitizer's reports open with "==pid==ERROR:",
    // UndefinedBehaviorSanitizer's with "file:line:column: runtime error:".
    static const QRegularExpression opening(
        QStringLiteral("^(==\\d+==ERROR: \\w+Sanitizer|\\S+:\\d+:\\d+: runtime error: )"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = opening.match(output);
    return match.hasMatch() ? output.mid(match.capturedStart()) : QString();
}

bool RunningApplication::waitForOutput(const QString& text, int timeoutMs)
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

QString RunningApplication::output()
{
    m_output += QString::fromUtf8(m_process.readAllStandardError());
    return m_output;
}
