#include "Features/AIUsage/PlanLimitParsing.h"

#include <gtest/gtest.h>

using namespace Features::AIUsage;

namespace {

const QDateTime planAt(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);

QByteArray claudeReply(const QByteArray& payload, const QByteArray& subtype = "success")
{
    return R"({"type":"control_response","response":{"request_id":"tessary-usage","subtype":")" + subtype
           + R"(","response":)" + payload + "}}";
}

QByteArray codexReply(const QByteArray& result)
{
    return R"({"id":2,"result":)" + result + "}";
}

QStringList titles(const PlanLimitsAnswer& answer)
{
    QStringList out;
    if (answer.limits) {
        for (const PlanWindow& window : answer.limits->windows)
            out.append(window.title);
    }
    return out;
}

} // namespace

TEST(PlanLimitParsing, Recognisers)
{
    EXPECT_TRUE(PlanLimitParsing::isClaudeUsageAnswer(R"({"response":{"request_id":"tessary-usage"}})"));
    EXPECT_FALSE(PlanLimitParsing::isClaudeUsageAnswer(R"({"response":{"request_id":"tessary-init"}})"));
    EXPECT_FALSE(PlanLimitParsing::isClaudeUsageAnswer(R"({"request_id":"tessary-usage"})"));
    EXPECT_FALSE(PlanLimitParsing::isClaudeUsageAnswer("not json"));
    EXPECT_TRUE(PlanLimitParsing::isCodexRateLimitsAnswer(R"({"id":2,"error":{}})"));
    EXPECT_TRUE(PlanLimitParsing::isCodexRateLimitsAnswer(R"({"id":2.7})"));
    EXPECT_FALSE(PlanLimitParsing::isCodexRateLimitsAnswer(R"({"id":"2"})"));
    EXPECT_FALSE(PlanLimitParsing::isCodexRateLimitsAnswer(R"({"id":1})"));
}

TEST(PlanLimitParsing, ClaudeReplies)
{
    const auto answer = PlanLimitParsing::claude(
        {"noise", R"({"response":{"request_id":"tessary-init","subtype":"success"}})",
         claudeReply(R"({"subscription_type":"max","rate_limits":{"five_hour":{"utilization":12.5,"resets_at":"2025-06-01T10:20:30.123Z"},"seven_day":{"utilization":40},"seven_day_opus":{"utilization":null},"seven_day_sonnet":{"utilization":true},"seven_day_oauth_apps":{"utilization":"3"},"model_scoped":[{"display_name":"Opus","utilization":5},{"display_name":"Haiku","utilization":6,"resets_at":7}]}})"),
         claudeReply(R"({"rate_limits":{"five_hour":{"utilization":99}}})")},
        planAt);
    ASSERT_TRUE(answer.limits);
    EXPECT_EQ(answer.limits->plan, "Max");
    EXPECT_EQ(answer.limits->source, PlanLimits::Source::cli);
    EXPECT_EQ(answer.limits->observedAt, planAt);
    EXPECT_EQ(titles(answer), (QStringList{"5 hour window", "7 day window", "Opus, 7 days", "Haiku, 7 days"}));
    EXPECT_EQ(answer.limits->windows[0].usedPercent, 12.5);
    EXPECT_EQ(answer.limits->windows[0].resetsAt, QDateTime(QDate(2025, 6, 1), QTime(10, 20, 30, 123), Qt::UTC));
    EXPECT_FALSE(answer.limits->windows[1].resetsAt);
    EXPECT_FALSE(answer.limits->windows[3].resetsAt);

    // The fixed Opus window wins over a model-scoped one of the same title.
    const auto both = PlanLimitParsing::claude(
        {claudeReply(R"({"rate_limits":{"seven_day_opus":{"utilization":1},"model_scoped":[{"display_name":"Opus","utilization":2}]}})")},
        planAt);
    ASSERT_TRUE(both.limits);
    EXPECT_EQ(both.limits->windows.size(), 1);
    EXPECT_EQ(both.limits->windows[0].usedPercent, 1);
    EXPECT_FALSE(both.limits->plan);

    // A model-scoped window without a name is no window of its own.
    const auto unnamed = PlanLimitParsing::claude(
        {claudeReply(R"({"rate_limits":{"five_hour":{"utilization":1},"model_scoped":[{"display_name":"","utilization":2}]}})")},
        planAt);
    EXPECT_EQ(titles(unnamed), QStringList{"5 hour window"});

    const std::pair<QList<QByteArray>, const char*> reasons[] = {
        {{}, "Claude Code did not answer the usage request."},
        {{claudeReply(R"({"rate_limits":{"five_hour":{"utilization":1}}})", "error")},
         "Claude Code refused the usage request. An older version may not support it."},
        {{claudeReply("[]")}, "Claude Code refused the usage request. An older version may not support it."},
        {{claudeReply(R"({"rate_limits_available":false,"rate_limits":{"five_hour":{"utilization":1}}})")},
         "Claude Code did not report limits: it is signed in with an API key or another provider, which has no plan limits."},
        {{claudeReply(R"({"rate_limits":[]})")}, "Claude Code did not report limits."},
        {{claudeReply(R"({"rate_limits":{"model_scoped":[{"display_name":"X","utilization":1},5]}})")},
         "Claude Code did not report limits."},
    };
    for (const auto& [lines, reason] : reasons)
        EXPECT_EQ(PlanLimitParsing::claude(lines, planAt), PlanLimitsAnswer::none(QString::fromUtf8(reason))) << reason;
}

TEST(PlanLimitParsing, CodexReplies)
{
    const auto buckets = PlanLimitParsing::codex(
        {R"({"id":1,"result":{}})",
         codexReply(R"({"rateLimitsByLimitId":{"zeta":{"limitId":"z","planType":"plus","primary":{"usedPercent":3,"windowDurationMins":300}},"alpha":{"limitName":"Main","planType":"unknown","primary":{"usedPercent":1,"windowDurationMins":300,"resetsAt":60},"secondary":{"usedPercent":2,"windowDurationMins":10080}},"nothing":5}})")},
        planAt);
    EXPECT_EQ(titles(buckets), (QStringList{"Main, 5 hour window", "Main, 7 day window", "z, 5 hour window"}));
    EXPECT_EQ(buckets.limits->plan, "Plus");
    EXPECT_EQ(buckets.limits->windows[0].resetsAt, QDateTime::fromMSecsSinceEpoch(60000, Qt::UTC));

    const auto single = PlanLimitParsing::codex(
        {codexReply(R"({"rateLimitsByLimitId":{},"rateLimits":{"primary":{"usedPercent":5,"windowDurationMins":300},"secondary":{"usedPercent":7,"windowDurationMins":10080},"planType":"pro"}})")},
        planAt);
    EXPECT_EQ(titles(single), (QStringList{"5 hour window", "7 day window"}));
    // One bucket by id needs no name before its windows; of two plans the first bucket's is kept.
    const auto oneById = PlanLimitParsing::codex(
        {codexReply(R"({"rateLimitsByLimitId":{"only":{"limitName":"Main","primary":{"usedPercent":1,"windowDurationMins":300}}}})")},
        planAt);
    EXPECT_EQ(titles(oneById), QStringList{"5 hour window"});
    const auto twoPlans = PlanLimitParsing::codex(
        {codexReply(R"({"rateLimitsByLimitId":{"a":{"planType":"plus","primary":{"usedPercent":1}},"b":{"planType":"pro","primary":{"usedPercent":2}}}})")},
        planAt);
    EXPECT_EQ(twoPlans.limits->plan, "Plus");
    const auto untitled = PlanLimitParsing::codex(
        {codexReply(R"({"rateLimits":{"primary":{"usedPercent":5},"secondary":{"usedPercent":7,"windowDurationMins":1e300}}})")},
        planAt);
    EXPECT_EQ(titles(untitled), QStringList{"Usage window"});

    EXPECT_EQ(PlanLimitParsing::codex({R"({"id":3})"}, planAt),
              PlanLimitsAnswer::none("Codex did not answer the limits request."));
    EXPECT_EQ(PlanLimitParsing::codex({R"({"id":2,"error":{"message":"no"}})"}, planAt),
              PlanLimitsAnswer::none("Codex did not report limits. It may not be signed in."));
    EXPECT_EQ(PlanLimitParsing::codex({codexReply(R"({"rateLimits":{"primary":{"usedPercent":"5"}}})")}, planAt),
              PlanLimitsAnswer::none("Codex did not report limits."));
}

TEST(PlanLimitParsing, ClaudeAppRecord)
{
    auto record = [](double ageSeconds, const QByteArray& levels = R"({"fh":11,"sd":22})") {
        const double t = double(planAt.toMSecsSinceEpoch()) - ageSeconds * 1000;
        return QByteArray(R"({"samples":[{"t":1,"u":{"fh":99}},{"t":)") + QByteArray::number(t, 'f', 0)
               + R"(,"u":)" + levels + R"(},{"t":"5","u":{}}]})";
    };
    const std::pair<double, int> ages[] = {{4 * 3600, 2}, {6 * 3600, 1}, {8 * 86400, 0}, {-120, 0}, {-30, 2},
                                           {-60, 2},     {17999, 2},    {18000, 1},     {604799, 1}, {604800, 0}};
    for (const auto& [age, windows] : ages) {
        const auto limits = PlanLimitParsing::claudeApp(record(age), planAt);
        EXPECT_EQ(limits ? limits->windows.size() : 0, windows) << age;
        if (windows == 1) {
            EXPECT_EQ(limits->windows[0].title, "7 day window");
        }
        if (limits) {
            EXPECT_EQ(limits->source, PlanLimits::Source::claudeApp);
            EXPECT_EQ(limits->observedAt, planAt.addSecs(qint64(-age)));
        }
    }
    // Only the newest sample is read.
    EXPECT_FALSE(PlanLimitParsing::claudeApp(record(60, "{}"), planAt));
    // Newest by its stamp, wherever it stands; a stamp past 1e14 ms is skipped, one at 1e14 is from the future.
    const QByteArray current = R"({"t":)" + QByteArray::number(double(planAt.toMSecsSinceEpoch()), 'f', 0)
                               + R"(,"u":{"fh":11,"sd":22}})";
    const std::pair<QByteArray, int> stamps[] = {
        {current + R"(,{"t":1,"u":{"fh":99}})", 2},
        {current + R"(,{"t":2e14,"u":{"fh":99}})", 2},
        {current + R"(,{"t":1e14,"u":{"fh":99}})", 0},
    };
    for (const auto& [samples, windows] : stamps) {
        const auto limits = PlanLimitParsing::claudeApp(R"({"samples":[)" + samples + "]}", planAt);
        EXPECT_EQ(limits ? limits->windows.size() : 0, windows) << samples.toStdString();
        if (limits) {
            EXPECT_EQ(limits->windows[0].usedPercent, 11) << samples.toStdString();
        }
    }
    EXPECT_FALSE(PlanLimitParsing::claudeApp(R"({"samples":[{"t":"1","u":{"fh":1}}]})", planAt));
    EXPECT_FALSE(PlanLimitParsing::claudeApp("[]", planAt));
}

TEST(PlanLimitParsing, RecordsAndTitles)
{
    EXPECT_FALSE(PlanLimitParsing::records({}));
    const QDateTime early = planAt.addSecs(-300);
    const auto limits = PlanLimitParsing::records(
        {{10, 300, std::nullopt, std::nullopt, early}, {20, 10080, planAt, QString("unknown"), planAt}});
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->source, PlanLimits::Source::records);
    EXPECT_EQ(limits->observedAt, planAt);
    EXPECT_EQ(limits->plan, "Unknown");
    ASSERT_EQ(limits->windows.size(), 2);
    EXPECT_EQ(limits->windows[0].title, "5 hour window");
    EXPECT_EQ(limits->windows[1].title, "7 day window");
    // The newest observation counts, not the last listed.
    EXPECT_EQ(PlanLimitParsing::records({{20, 10080, planAt, std::nullopt, planAt}, {10, 300, std::nullopt, std::nullopt, early}})
                  ->observedAt,
              planAt);

    const std::pair<int64_t, const char*> titlesByMinutes[] = {
        {1, "1 minute window"}, {30, "30 minute window"}, {119, "119 minute window"}, {120, "2 hour window"},
        {150, "2 hour window"}, {2879, "47 hour window"}, {2880, "2 day window"}, {4000, "2 day window"},
    };
    for (const auto& [minutes, title] : titlesByMinutes)
        EXPECT_EQ(PlanWindow::titleForMinutes(minutes), QString::fromLatin1(title));
    const std::pair<const char*, const char*> plans[] = {
        {"team_plus", "Team_plus"},
        {"", ""},
        {"\U00010428ab", "\U00010400ab"},
        {"\U00010428", "\U00010400"},
    };
    for (const auto& [plan, shown] : plans)
        EXPECT_EQ(PlanLimitParsing::capitalised(QString::fromUtf8(plan)), QString::fromUtf8(shown)) << plan;
}
