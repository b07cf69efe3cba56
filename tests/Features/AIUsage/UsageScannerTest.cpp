#include "Features/AIUsage/UsageScanner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>

#include <sys/stat.h>

using namespace Features::AIUsage;

namespace {

const QDateTime scanNow(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC);

QByteArray scanClaudeLine(const QString& id, int tokens, const QDateTime& at = scanNow.addSecs(-3600))
{
    return QStringLiteral(R"({"type":"assistant","timestamp":"%1","cwd":"/w/shop","message":{"id":"%2","model":"m","usage":{"output_tokens":%3}}})")
               .arg(at.toString(Qt::ISODateWithMs), id)
               .arg(tokens)
               .toUtf8()
           + "\n";
}

QByteArray scanCodexLine(int tokens, int total, const QDateTime& at = scanNow.addSecs(-3600))
{
    return QStringLiteral(R"({"type":"event_msg","timestamp":"%1","payload":{"type":"token_count","info":{"last_token_usage":{"output_tokens":%2},"total_token_usage":{"total_tokens":%3}}}})")
               .arg(at.toString(Qt::ISODateWithMs))
               .arg(tokens)
               .arg(total)
               .toUtf8()
           + "\n";
}

QByteArray scanLimitLine(int minutes, double used, const QDateTime& at)
{
    return QStringLiteral(R"({"timestamp":"%1","payload":{"type":"token_count","rate_limits":{"primary":{"used_percent":%2,"window_minutes":%3}}}})")
               .arg(at.toString(Qt::ISODateWithMs))
               .arg(used)
               .arg(minutes)
               .toUtf8()
           + "\n";
}

struct ScanHome {
    QTemporaryDir home;
    UsageScanner scanner{{home.path() + "/.claude/projects", home.path() + "/.codex/sessions"}};

    ScanHome()
    {
        QDir(home.path()).mkpath(".claude/projects/p");
        QDir(home.path()).mkpath(".codex/sessions/2025/06/10");
    }
    QString claude(const QString& name) const { return home.path() + "/.claude/projects/p/" + name; }
    QString codex(const QString& name) const { return home.path() + "/.codex/sessions/2025/06/10/" + name; }

    static void write(const QString& path, const QByteArray& bytes, bool append = true,
                      const QDateTime& modified = scanNow.addSecs(-600))
    {
        QFile file(path);
        ASSERT_TRUE(file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        touch(path, modified);
    }
    static void touch(const QString& path, const QDateTime& modified)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    static int64_t tokens(const UsageScanner::Snapshot& snapshot)
    {
        int64_t sum = 0;
        for (const UsageEvent& event : snapshot.events)
            sum += event.tokens();
        return sum;
    }
};

} // namespace

TEST(UsageScanner, ConsumesOnlyWholeLines)
{
    ScanHome home;
    const QByteArray line = scanClaudeLine("a", 5);
    ScanHome::write(home.claude("s.jsonl"), line.left(40));
    auto snapshot = home.scanner.scan(scanNow);
    EXPECT_EQ(snapshot.bytesRead, 0);
    EXPECT_TRUE(snapshot.events.isEmpty());

    ScanHome::write(home.claude("s.jsonl"), line.mid(40) + "\n" + scanClaudeLine("b", 6) + scanClaudeLine("c", 7)
                                                + scanClaudeLine("d", 8).left(30));
    snapshot = home.scanner.scan(scanNow);
    EXPECT_EQ(snapshot.bytesRead, line.size() + 1 + scanClaudeLine("b", 6).size() + scanClaudeLine("c", 7).size());
    EXPECT_EQ(ScanHome::tokens(snapshot), 18);

    // Nothing changed: nothing read.
    EXPECT_EQ(home.scanner.scan(scanNow).bytesRead, 0);
}

TEST(UsageScanner, ShrunkOrReplacedFilesAreReadAfresh)
{
    ScanHome home;
    const QString codex = home.codex("r.jsonl");
    ScanHome::write(codex, R"({"type":"turn_context","payload":{"model":"old"}})" "\n" + scanCodexLine(5, 5)
                               + scanLimitLine(300, 50, scanNow.addSecs(-60)));
    auto snapshot = home.scanner.scan(scanNow);
    ASSERT_EQ(snapshot.events.size(), 1);
    EXPECT_EQ(snapshot.events[0].model, "old");
    ASSERT_EQ(snapshot.limits.size(), 1);

    ScanHome::write(codex, scanCodexLine(1, 1) + scanCodexLine(2, 3), false);
    snapshot = home.scanner.scan(scanNow);
    ASSERT_EQ(snapshot.events.size(), 2);
    EXPECT_EQ(snapshot.events[0].model, "unknown"); // a fresh state
    EXPECT_TRUE(snapshot.limits.isEmpty());

    // Replaced by a longer file at the same path: read from its start, not mid-line.
    const QString claude = home.claude("x.jsonl");
    ScanHome::write(claude, scanClaudeLine("a", 5));
    home.scanner.scan(scanNow);
    const QString other = home.claude("x.tmp");
    ScanHome::write(other, scanClaudeLine("b", 100) + scanClaudeLine("c", 200));
    ASSERT_TRUE(QFile::remove(claude));
    ASSERT_TRUE(QFile::rename(other, claude));
    snapshot = home.scanner.scan(scanNow);
    int64_t claudeTokens = 0;
    for (const UsageEvent& event : snapshot.events)
        claudeTokens += event.tool == AITool::claudeCode ? event.tokens() : 0;
    EXPECT_EQ(claudeTokens, 300);
}

TEST(UsageScanner, DuplicatesRetentionAndHiddenNames)
{
    ScanHome home;
    ScanHome::write(home.claude("one.jsonl"), scanClaudeLine("same", 5) + "\n" + scanClaudeLine("same", 9));
    ScanHome::write(home.claude("two.jsonl"), scanClaudeLine("same", 100));
    ScanHome::write(home.codex("one.jsonl"), scanCodexLine(3, 3));
    ScanHome::write(home.codex("two.jsonl"), scanCodexLine(3, 3));
    // Six days old, holding a reply from ten days ago: kept, the old reply left out.
    ScanHome::write(home.codex("week.jsonl"), scanCodexLine(1000, 1, scanNow.addDays(-10)) + scanCodexLine(20, 2),
                    true, scanNow.addDays(-6));
    ScanHome::write(home.codex("old.jsonl"), scanCodexLine(50000, 1), true, scanNow.addDays(-9));
    for (const QString& hidden : {home.claude(".hidden.jsonl"), home.claude("notes.JSONL")})
        ScanHome::write(hidden, scanClaudeLine("h", 70000));
    QDir(home.home.path()).mkpath(".claude/projects/.secret");
    ScanHome::write(home.home.path() + "/.claude/projects/.secret/s.jsonl", scanClaudeLine("h2", 70000));
    QFile::link(home.claude("one.jsonl"), home.claude("link.jsonl"));
    QDir(home.home.path()).mkpath("outside");
    ScanHome::write(home.home.path() + "/outside/o.jsonl", scanClaudeLine("o", 70000));
    QFile::link(home.home.path() + "/outside", home.claude("../linked"));

    const auto snapshot = home.scanner.scan(scanNow);
    // The reply in two files counts once; within one file the later line wins.
    // Codex repeats in two files count in both.
    int64_t claude = 0;
    int64_t codex = 0;
    for (const UsageEvent& event : snapshot.events)
        (event.tool == AITool::claudeCode ? claude : codex) += event.tokens();
    EXPECT_EQ(claude, 9);
    EXPECT_EQ(codex, 3 + 3 + 20);
    EXPECT_EQ(home.scanner.recordCount(), 5);
    EXPECT_EQ(snapshot.found, (std::set<AITool>{AITool::claudeCode, AITool::codex}));
}

TEST(UsageScanner, LiveSessionsLimitsAndRoots)
{
    ScanHome home;
    ScanHome::write(home.codex("a.jsonl"), scanCodexLine(5, 5) + scanLimitLine(300, 10, scanNow.addSecs(-600))
                                              + scanLimitLine(10080, 30, scanNow.addSecs(-600)),
                    true, scanNow.addSecs(-119));
    ScanHome::write(home.codex("b.jsonl"), scanCodexLine(6, 6, scanNow.addDays(-9)) + scanLimitLine(300, 20, scanNow.addSecs(-300)),
                    true, scanNow.addSecs(-120));
    ScanHome::write(home.claude("quiet.jsonl"), "{}\n", true, scanNow);
    auto snapshot = home.scanner.scan(scanNow);
    ASSERT_EQ(snapshot.active.size(), 1);
    EXPECT_EQ(snapshot.active[0].id, home.codex("a.jsonl"));
    EXPECT_EQ(snapshot.active[0].tokens, 5);
    EXPECT_EQ(snapshot.active[0].tool, AITool::codex);
    EXPECT_EQ(snapshot.active[0].lastActivity, scanNow.addSecs(-119));
    ASSERT_EQ(snapshot.limits.size(), 2);
    EXPECT_EQ(snapshot.limits[0].windowMinutes, 300);
    EXPECT_EQ(snapshot.limits[0].usedPercent, 20); // the later observation
    EXPECT_EQ(snapshot.limits[1].windowMinutes, 10080);

    // A live session counts every event its file holds, even old ones.
    ScanHome::touch(home.codex("b.jsonl"), scanNow.addSecs(-5));
    snapshot = home.scanner.scan(scanNow);
    ASSERT_EQ(snapshot.active.size(), 2);
    EXPECT_EQ(snapshot.active[0].id, home.codex("b.jsonl"));
    EXPECT_EQ(snapshot.active[0].tokens, 6);

    QDir(home.home.path() + "/.codex").removeRecursively();
    QDir(home.home.path() + "/.claude/projects/p").removeRecursively();
    snapshot = home.scanner.scan(scanNow);
    EXPECT_EQ(snapshot.found, std::set<AITool>{AITool::claudeCode});
    EXPECT_TRUE(snapshot.events.isEmpty());
    EXPECT_EQ(home.scanner.recordCount(), 0);
}

TEST(UsageScanner, ALineOverTheLimitIsConsumedAndSkipped)
{
    ScanHome home;
    QByteArray huge(UsageScanner::longestLine + 10, 'x');
    huge.prepend(R"({"type":"assistant","message":{"usage":")");
    const QByteArray after = scanClaudeLine("after", 4);
    ScanHome::write(home.claude("big.jsonl"), huge);
    auto snapshot = home.scanner.scan(scanNow);
    EXPECT_EQ(snapshot.bytesRead, huge.size()); // consumed even before its line feed
    EXPECT_EQ(snapshot.skippedLines, 0);
    ScanHome::write(home.claude("big.jsonl"), "\"}}\n" + after);
    snapshot = home.scanner.scan(scanNow);
    EXPECT_EQ(snapshot.skippedLines, 1);
    EXPECT_EQ(snapshot.bytesRead, 4 + after.size());
    EXPECT_EQ(ScanHome::tokens(snapshot), 4);
}

TEST(UsageScanner, AppendedRepliesGiveWhatAFreshScanGives)
{
    // Appends are added to the last gathering; a rewritten counted reply, the
    // cut-off passing an event and a duplicate each leave the same result as
    // a scanner that reads everything anew.
    ScanHome home;
    const auto sorted = [](QList<UsageEvent> events) {
        std::sort(events.begin(), events.end(), [](const UsageEvent& a, const UsageEvent& b) {
            return std::tie(a.timestamp, a.output, a.model) < std::tie(b.timestamp, b.output, b.model);
        });
        return events;
    };
    const auto matchesFresh = [&](const UsageScanner::Snapshot& kept, const QDateTime& at) {
        UsageScanner fresh{{home.home.path() + "/.claude/projects", home.home.path() + "/.codex/sessions"}};
        const UsageScanner::Snapshot anew = fresh.scan(at);
        EXPECT_EQ(sorted(kept.events), sorted(anew.events));
        EXPECT_EQ(kept.limits, anew.limits);
    };
    ScanHome::write(home.claude("a.jsonl"), scanClaudeLine("a", 5, scanNow.addDays(-7)) + scanClaudeLine("b", 6));
    ScanHome::write(home.codex("r.jsonl"), scanCodexLine(3, 3) + scanLimitLine(300, 40, scanNow.addSecs(-900)));
    matchesFresh(home.scanner.scan(scanNow), scanNow);

    struct Step {
        const char* what;
        QString path;
        QByteArray lines;
        int days;
    };
    const Step steps[] = {
        {"new replies in two files", home.claude("b.jsonl"), scanClaudeLine("c", 7) + scanClaudeLine("d", 8), 0},
        {"new Codex counts and a newer limit", home.codex("r.jsonl"),
         scanCodexLine(4, 7) + scanLimitLine(300, 55, scanNow.addSecs(-300)) + scanLimitLine(10080, 12, scanNow.addSecs(-300)), 0},
        {"an older limit of the same window", home.codex("r.jsonl"), scanLimitLine(300, 20, scanNow.addSecs(-3000)), 0},
        {"a copy of a counted reply in another file", home.claude("c.jsonl"), scanClaudeLine("c", 7), 0},
        {"a counted reply written again", home.claude("a.jsonl"), scanClaudeLine("b", 60), 0},
        {"the cut-off passes the oldest reply", home.claude("b.jsonl"), scanClaudeLine("e", 9), 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QDateTime at = scanNow.addDays(step.days);
        ScanHome::write(step.path, step.lines, true, at.addSecs(-600));
        for (const QString& other : {home.claude("a.jsonl"), home.claude("b.jsonl"), home.codex("r.jsonl")}) {
            if (QFile::exists(other))
                ScanHome::touch(other, at.addSecs(-600));
        }
        matchesFresh(home.scanner.scan(at), at);
    }
}
