#include "Features/AIUsage/UI/AIUsageView.h"

#include "Features/AIUsage/AIUsageService.h"
#include "Features/AIUsage/UI/AIPlanLimitsView.h"
#include "Features/AIUsage/UI/AIUsageFeature.h"
#include "Features/AIUsage/UI/AIWeekChart.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainPage.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace Features::AIUsage;

namespace {

struct PageHome {
    QTemporaryDir home;
    PlanLimitFetcher::Answers answers;
    AIUsageService service{{home.path() + "/.claude/projects", home.path() + "/.codex/sessions"},
                           [this](const std::optional<QString>&, const PlanLimitFetcher::Clock&) { return answers; }};

    void write(const QString& relative, const QByteArray& lines)
    {
        QDir(home.path()).mkpath(QFileInfo(home.path() + "/" + relative).path());
        QFile file(home.path() + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(lines);
    }
    bool settled()
    {
        return eventually([&] { return !service.isScanning() && !service.isFetchingPlans(); });
    }
};

QByteArray pageClaudeLine(int index, const QString& model, const QString& project, int tokens, int secondsAgo)
{
    return QStringLiteral(R"({"type":"assistant","timestamp":"%1","cwd":"/w/%2","sessionId":"s","requestId":"r%3","message":{"id":"m%3","model":"%4","usage":{"input_tokens":%5,"output_tokens":%6,"cache_read_input_tokens":%7,"cache_creation_input_tokens":%8}}})")
               .arg(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(Qt::ISODateWithMs), project)
               .arg(index)
               .arg(model)
               .arg(tokens / 10)
               .arg(tokens / 5)
               .arg(tokens / 2)
               .arg(tokens / 5)
               .toUtf8()
           + "\n";
}

} // namespace

TEST(AIUsageView, ReadingNothingFoundAndFigures)
{
    PageHome page;
    AIUsageView view(page.service);
    EXPECT_EQ(view.shownState(), AIUsageView::State::reading);
    EXPECT_TRUE(view.findChild<QLabel*>("footnote"));
    EXPECT_FALSE(view.findChild<QWidget*>("tiles"));
    shownPicture(view, {640, 300}, "ai-usage-reading.png");

    page.service.start(false);
    ASSERT_TRUE(page.settled());
    EXPECT_EQ(view.shownState(), AIUsageView::State::nothingFound);
    EXPECT_FALSE(view.findChild<QWidget*>("tiles"));
    EXPECT_TRUE(view.findChild<QLabel*>("footnote")->text().contains("on this computer"));
    shownPicture(view, {640, 300}, "ai-usage-nothing-found.png");
    page.service.stop(false);

    // Eight models, two live sessions, Claude Code's limits and Codex's reason.
    const char* models[] = {"opus", "sonnet", "haiku", "gpt-5", "gpt-5-codex", "o3", "o4-mini", "tiny"};
    QByteArray lines;
    for (int i = 0; i < 8; ++i)
        lines += pageClaudeLine(i, models[i], i % 2 ? "shop" : "api", 100000 * (8 - i), 3600 * 24 * (i % 7) + 60);
    page.write(".claude/projects/w-shop/one.jsonl", lines);
    page.write(".codex/sessions/2025/06/01/r.jsonl",
               R"({"type":"turn_context","payload":{"model":"gpt-5","cwd":"/w/cli"}})" "\n"
               R"({"timestamp":")" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8()
                   + R"(","payload":{"type":"token_count","info":{"last_token_usage":{"input_tokens":5000,"output_tokens":1200}}}})" "\n");
    page.answers[AITool::claudeCode] = PlanLimitsAnswer::of(
        {AITool::claudeCode, QString("Max"),
         {{"5 hour window", 37, QDateTime::currentDateTimeUtc().addSecs(7200)}, {"7 day window", 84.4, std::nullopt}},
         QDateTime::currentDateTimeUtc(), PlanLimits::Source::cli});
    page.answers[AITool::codex] = PlanLimitsAnswer::none("Codex did not report limits. It may not be signed in.");
    page.service.start(true);
    ASSERT_TRUE(page.settled());
    EXPECT_FALSE(view.findChild<QProgressBar*>("asking"));
    page.service.refreshPlans(true);
    EXPECT_TRUE(view.findChild<QProgressBar*>("asking")); // exactly while asking
    ASSERT_TRUE(page.settled());
    EXPECT_FALSE(view.findChild<QProgressBar*>("asking"));
    EXPECT_EQ(view.shownState(), AIUsageView::State::figures);
    const auto* live = view.findChild<QWidget*>("live");
    ASSERT_TRUE(live);
    EXPECT_EQ(page.service.active().size(), 2);
    EXPECT_EQ(view.findChild<QWidget*>("byModel")->findChildren<QLabel*>("row").size(), 6);
    EXPECT_EQ(view.findChild<QWidget*>("byProject")->findChildren<QLabel*>("row").size(), 3);
    const QWidget* plans = view.findChild<QWidget*>("planLimits");
    const auto* claude = plans->findChild<QWidget*>("claudeCodePlan");
    const auto* codex = plans->findChild<QWidget*>("codexPlan");
    ASSERT_TRUE(claude && codex);
    EXPECT_LT(plans->layout()->indexOf(const_cast<QWidget*>(claude)), plans->layout()->indexOf(const_cast<QWidget*>(codex)));
    EXPECT_EQ(codex->findChild<QLabel*>("status")->text(), "Codex did not report limits. It may not be signed in.");
    EXPECT_EQ(claude->findChild<QWidget*>("plan") != nullptr, true);
    shownPicture(view, {640, 1180}, "ai-usage-page.png");
    page.service.stop(true);
}

TEST(AIUsageView, NoLiveSessionNoHeading)
{
    PageHome page;
    page.write(".claude/projects/p/old.jsonl", pageClaudeLine(1, "m", "p", 1000, 3600));
    QFile file(page.home.path() + "/.claude/projects/p/old.jsonl");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime);
    file.close();
    AIUsageView view(page.service);
    page.service.start(false);
    ASSERT_TRUE(page.settled());
    EXPECT_EQ(view.shownState(), AIUsageView::State::figures);
    EXPECT_FALSE(view.findChild<QWidget*>("live"));
    page.service.stop(false);
}

TEST(AIUsageView, BarHeightsAndWeekdays)
{
    const std::array<int64_t, 7> empty{};
    EXPECT_EQ(AIWeekChart::barHeight(0, empty), 2);
    const std::array<int64_t, 7> one{0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(AIWeekChart::barHeight(1, one), 70);
    const std::array<int64_t, 7> week{10, 200, 0, 0, 0, 0, 100};
    EXPECT_EQ(AIWeekChart::barHeight(200, week), 70);
    EXPECT_EQ(AIWeekChart::barHeight(100, week), 35);
    EXPECT_EQ(AIWeekChart::barHeight(1, week), 2);
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList days = AIWeekChart::weekdays(now);
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days[6], QLocale::system().toString(now.date(), "ddd"));
    EXPECT_EQ(days[0], QLocale::system().toString(now.date().addDays(-6), "ddd"));
}

TEST(AIUsageFeature, ThePageWatchesWithPlansWhileInView)
{
    FeatureTestContext features;
    auto& feature = features.install<AIUsageFeature>();
    const Shell::Contributions::Page* page = features.contributions().page(Shell::MainDestination::aiUsage);
    ASSERT_TRUE(page && page->make && page->start && page->stop);
    EXPECT_FALSE(page->startsAgainWhenShown);
    bool givesPath = false;
    for (const auto& step : features.contributions().launchSteps())
        givesPath |= step.step == Shell::LaunchStep::giveUsageServicePath;
    EXPECT_TRUE(givesPath);
    page->start();
    EXPECT_EQ(feature.service().watcherCount(), 1);
    EXPECT_EQ(feature.service().planWatcherCount(), 1);
    page->stop();
    EXPECT_EQ(feature.service().watcherCount(), 0);
    EXPECT_EQ(feature.service().planWatcherCount(), 0);
}
