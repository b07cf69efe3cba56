#include "RunningApplication.h"

#include "BuildPaths.h"
#include "Eventually.h"

#include "Platform/Settings/FileUserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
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

// A test that failed half way leaves no application behind, and its end is
// judged too: an application that crashed or hung on it, or whose
// sanitizers reported a fault at any time (leaks are reported at exit),
// fails the test.
RunningApplication::~RunningApplication()
{
    if (m_process.state() != QProcess::NotRunning)
        quit();
    judgeEnd();
    const QString report = sanitizerReport(output());
    EXPECT_TRUE(report.isEmpty()) << "The application's sanitizers reported:\n" << report.toStdString();
}

bool RunningApplication::quit(int boundMs)
{
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(boundMs)) {
            ADD_FAILURE() << "The application had not quit " << boundMs << " ms after SIGTERM; its last lines:\n"
                          << lastLines().toStdString();
            kill();
            return false;
        }
    }
    judgeEnd();
    return true;
}

bool RunningApplication::waitForEnd(int timeoutMs)
{
    if (!m_process.waitForFinished(timeoutMs) && m_process.state() != QProcess::NotRunning)
        return false;
    judgeEnd();
    return true;
}

void RunningApplication::kill()
{
    m_killed = true;
    m_process.kill();
    m_process.waitForFinished(quitBoundMs);
}

void RunningApplication::judgeEnd()
{
    if (m_judged || m_killed || m_process.state() != QProcess::NotRunning)
        return;
    m_judged = true;
    if (m_process.exitStatus() == QProcess::CrashExit)
        ADD_FAILURE() << "The application crashed; its last lines:\n" << lastLines().toStdString();
    else if (m_process.exitCode() != 0)
        ADD_FAILURE() << "The application ended with status " << m_process.exitCode() << "; its last lines:\n"
                      << lastLines().toStdString();
}

QString RunningApplication::lastLines()
{
    constexpr qsizetype kept = 30;
    const QStringList lines = output().trimmed().split(u'\n');
    const QString last = lines.mid(std::max<qsizetype>(0, lines.size() - kept)).join(u'\n');
    return last.isEmpty() ? QStringLiteral("(it printed nothing)") : last;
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
    const qint64 bound = std::min<qint64>(timeoutMs, testCopyTimeLeftMs());
    while (!m_output.contains(text)) {
        if (clock.elapsed() > bound || m_process.state() == QProcess::NotRunning)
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
