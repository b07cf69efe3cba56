#include "Features/AIUsage/UsageParsing.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Features::AIUsage;

namespace {

QByteArray claudeLine(const QByteArray& usage = R"({"input_tokens":10,"output_tokens":20,"cache_creation_input_tokens":30,"cache_read_input_tokens":40})",
                      const QByteArray& model = R"("claude-x")", const QByteArray& timestamp = R"("2025-06-01T10:20:30.123Z")",
                      const QByteArray& extra = R"(,"requestId":"req_1","sessionId":"s1","cwd":"/home/me/src/shop/")")
{
    return R"({"type":"assistant","timestamp":)" + timestamp + extra + R"(,"message":{"id":"msg_1","model":)" + model
           + R"(,"content":[{"type":"text","text":"a \"usage\" quote \u00e9"}],"usage":)" + usage + "}}";
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

TEST(UsageParsing, ReadsACountedClaudeReply)
{
    const auto reply = UsageParsing::claude(claudeLine());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->key, "msg_1|req_1");
    const UsageEvent& event = reply->event;
    EXPECT_EQ(event.tool, AITool::claudeCode);
    EXPECT_EQ(event.timestamp, utc(2025, 6, 1, 10, 20, 30, 123));
    EXPECT_EQ(event.model, "claude-x");
    EXPECT_EQ(event.project, "shop");
    EXPECT_EQ(event.session, "s1");
    EXPECT_EQ(event.input, 10);
    EXPECT_EQ(event.output, 20);
    EXPECT_EQ(event.cacheWrite, 30);
    EXPECT_EQ(event.cacheRead, 40);
}

TEST(UsageParsing, ClaudeLinesThatCountNothing)
{
    const QByteArray lines[] = {
        R"({"type":"user","timestamp":"2025-06-01T10:20:30Z","message":{"model":"m","usage":{}}})",
        R"({"type":"assistant","timestamp":"2025-06-01T10:20:30Z","message":{"model":"m"}})",
        claudeLine(R"({"input_tokens":5})", R"("<synthetic>")"),
        claudeLine(R"({"input_tokens":"12"})"),                 // a count as text spoils the line
        claudeLine(R"({"input_tokens":1.5})"),                  // not whole
        claudeLine(R"({"input_tokens":9223372036854775808})"),  // beyond 64 bits
        claudeLine(R"({"input_tokens":1})", R"("m")", R"("2025-06-01 10:20:30")"), // a space, no zone
        claudeLine(R"({"input_tokens":1})", R"("m")", R"("2025-06-01T10:20:30")"),  // no zone
        claudeLine(R"({"input_tokens":1})", R"("m")", "12345"),                    // wrong type
        claudeLine() + "x",                                      // not one JSON value
        claudeLine().chopped(1),                                 // cut short
        R"(["assistant"])",
        claudeLine(R"({"input_tokens":1})", R"("m")", R"("2025-06-01T10:20:30Z")", R"(,"cwd":["/x"])"),
    };
    for (const QByteArray& line : lines)
        EXPECT_FALSE(UsageParsing::claude(line)) << line.left(200).constData();
}

TEST(UsageParsing, ClaudeKeysAndProjects)
{
    const auto noRequest = UsageParsing::claude(claudeLine(R"({})", R"("m")", R"("2025-06-01T10:20:30Z")", ""));
    ASSERT_TRUE(noRequest);
    EXPECT_EQ(noRequest->key, "msg_1|");
    EXPECT_EQ(noRequest->event.project, "Unknown");
    EXPECT_EQ(noRequest->event.input, 0);

    const QByteArray withoutId = R"({"type":"assistant","timestamp":"2025-06-01T10:20:30Z","message":{"model":"m","usage":{}}})";
    const auto first = UsageParsing::claude(withoutId);
    const auto second = UsageParsing::claude(withoutId);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->key, second->key); // never merged

    const std::pair<const char*, const char*> folders[] = {{"/", "/"}, {"", "Unknown"}, {"/a/b", "b"}, {"rel", "rel"}};
    for (const auto& [cwd, project] : folders) {
        const auto reply = UsageParsing::claude(
            claudeLine(R"({})", R"("m")", R"("2025-06-01T10:20:30Z")", QByteArray(R"(,"cwd":")") + cwd + "\""));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->event.project, project) << cwd;
    }
    // Null members are absent; escaped text is read as written.
    const auto escaped = UsageParsing::claude(claudeLine(R"({"input_tokens":null})", R"("cl\u0061ude")"));
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->event.model, "claude");
}

TEST(UsageParsing, DatesAreStrictRfc3339)
{
    const std::pair<const char*, std::optional<QDateTime>> cases[] = {
        {"2025-06-01T10:20:30Z", utc(2025, 6, 1, 10, 20, 30)},
        {"2025-06-01T10:20:30.123Z", utc(2025, 6, 1, 10, 20, 30, 123)},
        {"2019-09-29T19:59:09.999Z", utc(2019, 9, 29, 19, 59, 9, 999)},
        {"2025-0:-01T10:20:30Z", std::nullopt},
        {"2025-06-01T10:2/:30Z", std::nullopt},
        {"2025-06-01T10:20:30.1234567Z", utc(2025, 6, 1, 10, 20, 30, 123)},
        {"2025-06-01T12:20:30+02:00", utc(2025, 6, 1, 10, 20, 30)},
        {"2025-06-01T05:20:30.5-05:00", utc(2025, 6, 1, 10, 20, 30, 500)},
        {"2025-06-01T10:20:30.05Z", utc(2025, 6, 1, 10, 20, 30, 50)},
        {"2025-06-01T16:19:30+05:59", utc(2025, 6, 1, 10, 20, 30)},
        {"2025-06-01T16:20:30+05:60", std::nullopt},
        {"2025-06-01 10:20:30Z", std::nullopt},
        {"2025-06-01T10:20:30", std::nullopt},
        {"2025-06-01", std::nullopt},
        {"2025-06-01T10:20Z", std::nullopt},
        {"2025-06-01T102030Z", std::nullopt},
        {"2025-06-01T10:20:30+0200", std::nullopt},
        {"2025-06-01T12:20:30+02-00", std::nullopt},
        {"2025/06-01T10:20:30Z", std::nullopt},
        {"2025-06/01T10:20:30Z", std::nullopt},
        {"2025-06-01T10-20:30Z", std::nullopt},
        {"2025-06-01T10:20-30Z", std::nullopt},
        {"2025-06-01T10:20:30.Z", std::nullopt},
        {"2025-02-30T10:20:30Z", std::nullopt},
        {"2025-06-01T24:00:00Z", std::nullopt},
        {"2025-06-01T10:20:30Zjunk", std::nullopt},
        {"1748773230", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UsageParsing::date(QString::fromLatin1(text)), expected) << text;
    EXPECT_FALSE(UsageParsing::date(std::optional<QString>()));
}

TEST(UsageParsing, CodexStateFollowsTheFile)
{
    UsageParsing::CodexState state;
    const QByteArray early = R"({"type":"event_msg","timestamp":"2025-06-01T10:00:00Z","payload":{"type":"token_count","info":{"last_token_usage":{"input_tokens":100,"cached_input_tokens":150,"output_tokens":7,"cache_write_input_tokens":3}}}})";
    auto items = UsageParsing::codex(early, state);
    ASSERT_EQ(items.size(), 1);
    auto event = std::get<UsageEvent>(items[0]);
    EXPECT_EQ(event.model, "unknown");
    EXPECT_EQ(event.project, "Unknown");
    EXPECT_EQ(event.session, "");
    EXPECT_EQ(event.input, 0); // input minus cached, never below 0
    EXPECT_EQ(event.cacheRead, 150);
    EXPECT_EQ(event.output, 7);
    EXPECT_EQ(event.cacheWrite, 3);

    EXPECT_TRUE(UsageParsing::codex(R"({"type":"session_meta","payload":{"id":"sess-9","cwd":"/w/api","type":"token_count"}})", state).isEmpty());
    EXPECT_TRUE(UsageParsing::codex(R"({"type":"turn_context","payload":{"model":"gpt-5","cwd":""}})", state).isEmpty());
    EXPECT_EQ(state.session, "sess-9");
    EXPECT_EQ(state.model, "gpt-5");
    EXPECT_EQ(state.project, "Unknown");
    EXPECT_TRUE(UsageParsing::codex(R"({"type":"turn_context","payload":{"cwd":"/w/web/"}})", state).isEmpty());
    EXPECT_EQ(state.project, "web");

    items = UsageParsing::codex(early, state);
    ASSERT_EQ(items.size(), 1);
    event = std::get<UsageEvent>(items[0]);
    EXPECT_EQ(event.model, "gpt-5");
    EXPECT_EQ(event.project, "web");
    EXPECT_EQ(event.session, "sess-9");
    EXPECT_FALSE(state.lastTotal); // no total: always counted, clears the last
}

TEST(UsageParsing, CodexLinesMissingAPartCountOnlyWhatTheyCarry)
{
    UsageParsing::CodexState state;
    state.session = QStringLiteral("sess-1");
    EXPECT_TRUE(UsageParsing::codex(R"({"type":"session_meta","payload":{"cwd":"/w/x"}})", state).isEmpty());
    EXPECT_TRUE(UsageParsing::codex(R"({"type":"turn_context","payload":{"id":"other","model":"m"}})", state).isEmpty());
    EXPECT_EQ(state.session, "sess-1") << "only a session's own line with an id names the session";

    const auto tokenLine = [](const char* info) {
        return QByteArray(R"({"type":"event_msg","timestamp":"2025-06-01T10:00:00Z","payload":{"type":"token_count","info":)")
               + info + "}}";
    };
    EXPECT_TRUE(UsageParsing::codex(tokenLine(R"({"total_token_usage":{"total_tokens":5}})"), state).isEmpty())
        << "no last usage, nothing counted";

    // A total without its count is no total: counted each time, the last cleared.
    const QByteArray noCount = tokenLine(R"({"last_token_usage":{"input_tokens":4},"total_token_usage":{}})");
    state.lastTotal = 7;
    EXPECT_EQ(UsageParsing::codex(noCount, state).size(), 1);
    EXPECT_EQ(UsageParsing::codex(noCount, state).size(), 1);
    EXPECT_FALSE(state.lastTotal);

    // A first total of nothing is still a first.
    UsageParsing::CodexState fresh;
    const QByteArray zero = tokenLine(R"({"last_token_usage":{"input_tokens":0},"total_token_usage":{"total_tokens":0}})");
    EXPECT_EQ(UsageParsing::codex(zero, fresh).size(), 1);
    EXPECT_EQ(fresh.lastTotal, 0);
    EXPECT_TRUE(UsageParsing::codex(zero, fresh).isEmpty());
}

TEST(UsageParsing, CodexRepeatsAndLimits)
{
    UsageParsing::CodexState state;
    const QByteArray line = R"({"type":"event_msg","timestamp":"2025-06-01T10:00:00Z","payload":{"type":"token_count","info":{"last_token_usage":{"input_tokens":10},"total_token_usage":{"total_tokens":500}},"rate_limits":{"primary":{"used_percent":12.5,"window_minutes":300,"resets_at":0},"secondary":{"used_percent":40,"window_minutes":10080},"plan_type":"plus"}}})";
    auto items = UsageParsing::codex(line, state);
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(std::holds_alternative<UsageEvent>(items[0]));
    const auto limits = std::get<QList<CodexLimit>>(items[1]);
    ASSERT_EQ(limits.size(), 2);
    EXPECT_EQ(limits[0].usedPercent, 12.5);
    EXPECT_EQ(limits[0].windowMinutes, 300);
    EXPECT_EQ(limits[0].resetsAt, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(limits[0].plan, "plus");
    EXPECT_EQ(limits[0].observedAt, QDateTime(QDate(2025, 6, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(limits[1].resetsAt);
    EXPECT_EQ(state.lastTotal, 500);

    // The same total again: no event, the limits still.
    items = UsageParsing::codex(line, state);
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(std::holds_alternative<QList<CodexLimit>>(items[0]));

    // An unreadable timestamp: nothing, and the state stays.
    QByteArray badDate = line;
    badDate.replace("2025-06-01T10:00:00Z", "yesterday");
    badDate.replace("500", "900");
    EXPECT_TRUE(UsageParsing::codex(badDate, state).isEmpty());
    EXPECT_EQ(state.lastTotal, 500);

    const std::pair<QByteArray, int> windows[] = {
        {R"({"secondary":{"used_percent":1,"window_minutes":60}})", 1},
        {R"({"primary":{"used_percent":1}})", 0},
        {R"({"secondary":{"window_minutes":60}})", 0},
        {R"({"primary":{"used_percent":1,"window_minutes":60,"resets_at":1e300}})", 1}, // reset time left out
    };
    for (const auto& [rateLimits, count] : windows) {
        UsageParsing::CodexState fresh;
        const auto found = UsageParsing::codex(
            R"({"timestamp":"2025-06-01T10:00:00Z","payload":{"type":"token_count","rate_limits":)" + rateLimits + "}}", fresh);
        const qsizetype seen = found.isEmpty() ? 0 : std::get<QList<CodexLimit>>(found[0]).size();
        EXPECT_EQ(seen, count) << rateLimits.constData();
        if (count == 1 && rateLimits.contains("1e300")) {
            EXPECT_FALSE(std::get<QList<CodexLimit>>(found[0])[0].resetsAt);
        }
    }
    // A wrongly typed member anywhere modelled spoils the line and leaves the state.
    UsageParsing::CodexState kept;
    EXPECT_TRUE(UsageParsing::codex(R"({"type":"turn_context","payload":{"model":5}})", kept).isEmpty());
    EXPECT_EQ(kept, UsageParsing::CodexState{});
}

TEST(UsageParsing, DeepNestingIsRefusedNotRecursedWithoutBound)
{
    QByteArray line = R"({"type":"assistant","x":)";
    line += QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    EXPECT_FALSE(UsageParsing::claude(line));
}
