#include "Features/AIUsage/PlanLimitFetcher.h"

#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace Features::AIUsage;

namespace {

const QDateTime fetchAt(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);

// Stand-in tools on a folder of their own (the PATH they get holds only
// that folder, so they name their own commands in full); each notes its environment and
// folder, then plays the part its script gives.
struct StandInTools {
    QTemporaryDir root;
    QString bin = root.path() + "/bin";
    QString work = root.path() + "/work";
    QString app = root.path() + "/plan-usage-history.json";
    QString seen = root.path() + "/seen";

    StandInTools() { QDir().mkpath(bin); }

    void tool(const QString& name, const QByteArray& part)
    {
        const QString path = bin + "/" + name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n/usr/bin/env > '" + QFile::encodeName(seen) + "-" + name.toUtf8() + ".env'\npwd > '"
                   + QFile::encodeName(seen) + "-" + name.toUtf8() + ".pwd'\n" + part);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray noted(const QString& name, const char* what) const
    {
        QFile file(seen + "-" + name + "." + what);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    PlanLimitFetcher fetcher(double timeout = 20) const { return PlanLimitFetcher({app, work}, timeout); }
};

const QByteArray claudeAnswers = R"(read a
echo '{"type":"system","subtype":"init"}'
echo '{"type":"control_response","response":{"request_id":"tessary-init","subtype":"success"}}'
read b
echo '{"type":"control_response","response":{"request_id":"tessary-usage","subtype":"success","response":{"subscription_type":"pro","rate_limits":{"five_hour":{"utilization":42}}}}}'
exec /usr/bin/sleep 30
)";

const QByteArray codexAnswers = R"(read a; read b; read c
echo '{"id":1,"result":{}}'
case "$c" in *account/rateLimits/read*) ;; *) exit 1;; esac
echo '{"id":2,"result":{"rateLimits":{"primary":{"usedPercent":7,"windowDurationMins":300}}}}'
exec /usr/bin/sleep 30
)";

} // namespace

TEST(PlanLimitFetcher, StandInToolsAnswerInThePrivateFolder)
{
    StandInTools tools;
    tools.tool("claude", claudeAnswers);
    tools.tool("codex", codexAnswers);
    ScopedEnvironment environment;
    environment.set("CLAUDECODE", "1");
    environment.set("CLAUDE_CODE_ENTRYPOINT", "cli");
    environment.set("CLAUDE_CODE_SSE_PORT", "9");
    QElapsedTimer clock;
    clock.start();
    const auto answers = tools.fetcher().fetch("relative:" + tools.bin, [] { return fetchAt; });
    EXPECT_LT(clock.elapsed(), 15000); // each ended on its awaited line
    ASSERT_TRUE(answers.at(AITool::claudeCode).limits);
    EXPECT_EQ(answers.at(AITool::claudeCode).limits->plan, "Pro");
    EXPECT_EQ(answers.at(AITool::claudeCode).limits->windows[0].usedPercent, 42);
    ASSERT_TRUE(answers.at(AITool::codex).limits);
    EXPECT_EQ(answers.at(AITool::codex).limits->windows[0].title, "5 hour window");

    const QByteArray claudeEnv = "\n" + tools.noted("claude", "env");
    EXPECT_FALSE(claudeEnv.contains("CLAUDECODE="));
    EXPECT_FALSE(claudeEnv.contains("CLAUDE_CODE_ENTRYPOINT="));
    EXPECT_FALSE(claudeEnv.contains("CLAUDE_CODE_SSE_PORT="));
    EXPECT_TRUE(claudeEnv.contains("\nPATH=relative:" + tools.bin.toUtf8() + "\n"));
    EXPECT_TRUE(tools.noted("codex", "env").contains("CLAUDECODE=1"));
    EXPECT_EQ(tools.noted("claude", "pwd").trimmed(), QFile::encodeName(tools.work));
    EXPECT_EQ(QFile(tools.work).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST(PlanLimitFetcher, SilenceErrorsAndFloods)
{
    StandInTools tools;
    tools.tool("claude", "read a\necho '{\"response\":{\"request_id\":\"tessary-init\"}}'\nexec /usr/bin/sleep 30\n");
    tools.tool("codex", "read a\necho '{\"id\":2,\"error\":{\"message\":\"sign in\"}}'\nexec /usr/bin/sleep 30\n");
    QElapsedTimer clock;
    clock.start();
    auto answers = tools.fetcher(1).fetch(tools.bin);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(answers.at(AITool::claudeCode), PlanLimitsAnswer::none("Claude Code did not answer the usage request."));
    EXPECT_EQ(answers.at(AITool::codex), PlanLimitsAnswer::none("Codex did not report limits. It may not be signed in."));

    // A flood is cut at 4 MiB, well before the limit of time.
    tools.tool("codex", "/usr/bin/yes '{\"id\":1,\"noise\":\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"}' | /usr/bin/head -c 8000000\nexec /usr/bin/sleep 30\n");
    clock.restart();
    EXPECT_EQ(tools.fetcher(20).codex(tools.bin), PlanLimitsAnswer::none("Codex did not answer the limits request."));
    EXPECT_LT(clock.elapsed(), 15000);
}

TEST(PlanLimitFetcher, FindingTheTools)
{
    StandInTools tools;
    EXPECT_FALSE(PlanLimitFetcher::locate("claude", std::nullopt));
    const auto answers = tools.fetcher().fetch(std::nullopt);
    EXPECT_EQ(answers.at(AITool::claudeCode), PlanLimitsAnswer::none("Claude Code is not installed on this PATH."));
    EXPECT_EQ(answers.at(AITool::codex), PlanLimitsAnswer::none("Codex is not installed on this PATH."));

    // A file that is not executable is passed over; a relative entry is never searched.
    QDir().mkpath(tools.root.path() + "/plain");
    QFile plain(tools.root.path() + "/plain/claude");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    tools.tool("claude", "exit 0\n");
    EXPECT_EQ(PlanLimitFetcher::locate("claude", "::" + tools.root.path() + "/plain:" + tools.bin + "/:"),
              tools.bin + "/claude");
    const QString before = QDir::currentPath();
    QDir::setCurrent(tools.root.path());
    EXPECT_FALSE(PlanLimitFetcher::locate("claude", QString("bin")));
    QDir::setCurrent(before);
}

TEST(PlanLimitFetcher, AForeignWorkingFolderAsksNoTool)
{
    StandInTools tools;
    tools.tool("claude", claudeAnswers);
    QDir().mkpath(tools.root.path() + "/elsewhere");
    ASSERT_TRUE(QFile::link(tools.root.path() + "/elsewhere", tools.work));
    EXPECT_EQ(tools.fetcher().claude(tools.bin), PlanLimitsAnswer::none("Claude Code could not be started."));
    EXPECT_TRUE(tools.noted("claude", "pwd").isEmpty());
}

TEST(PlanLimitFetcher, TheAppRecordFallback)
{
    StandInTools tools;
    const double t = double(QDateTime::currentMSecsSinceEpoch());
    QByteArray record = R"({"samples":[{"t":)" + QByteArray::number(t, 'f', 0) + R"(,"u":{"fh":10,"sd":20}}]})";
    auto writeRecord = [&](const QString& path, qsizetype size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(record + QByteArray(size - record.size(), ' '));
    };
    writeRecord(tools.app, PlanLimitFetcher::largestAppRecord - 1);
    const auto answer = tools.fetcher().claude(std::nullopt);
    ASSERT_TRUE(answer.limits);
    EXPECT_EQ(answer.limits->source, PlanLimits::Source::claudeApp);
    writeRecord(tools.app, PlanLimitFetcher::largestAppRecord);
    EXPECT_FALSE(tools.fetcher().claudeApp(QDateTime::currentDateTimeUtc()));

    // Never a keychain or credential file, by link or by name.
    const QString keychain = tools.root.path() + "/Keychains/login.keychain-db";
    QDir().mkpath(tools.root.path() + "/Keychains");
    writeRecord(keychain, 200);
    const QString linked = tools.root.path() + "/linked.json";
    QFile::link(keychain, linked);
    const QString named = tools.root.path() + "/My-CREDENTIALS.json";
    writeRecord(named, 200);
    EXPECT_FALSE(PlanLimitFetcher::mayRead(linked));
    EXPECT_FALSE(PlanLimitFetcher::mayRead(named));
    EXPECT_TRUE(PlanLimitFetcher::mayRead(tools.app));
    EXPECT_FALSE(PlanLimitFetcher({linked, tools.work}).claudeApp(QDateTime::currentDateTimeUtc()));
}

TEST(PlanLimitFetcher, TheAppRecordLiesInTheConfigFolder)
{
    EXPECT_EQ(PlanLimitFetcher::Locations::claudeAppHistoryIn("/home/p", QString()),
              "/home/p/.config/Claude/plan-usage-history.json");
    EXPECT_EQ(PlanLimitFetcher::Locations::claudeAppHistoryIn("/home/p", "/home/p/conf"),
              "/home/p/conf/Claude/plan-usage-history.json");
    EXPECT_EQ(PlanLimitFetcher::Locations::claudeAppHistoryIn("/home/p", "conf"),
              "/home/p/.config/Claude/plan-usage-history.json")
        << "a relative folder is no config folder";
}
