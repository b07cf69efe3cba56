#include "Features/AIUsage/UI/AIUsageSection.h"

#include "Features/AIUsage/AIUsageService.h"
#include "Features/AIUsage/UI/AIPlanLimitsView.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/Panel/PanelSpinner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>

using namespace Features::AIUsage;

namespace {

// A home of session records, a stand-in fetch that counts its calls and a
// monotonic clock moved by hand.
struct SectionHome {
    QTemporaryDir home;
    PlanLimitFetcher::Answers answers;
    int fetches = 0;
    int64_t monotonicMs = 1'000'000;
    AIUsageService service{{home.path() + "/.claude/projects", home.path() + "/.codex/sessions"},
                           [this](const std::optional<QString>&, const PlanLimitFetcher::Clock&) {
                               ++fetches;
                               return answers;
                           },
                           AIUsageService::Clocks{[] { return QDateTime::currentDateTimeUtc(); }, [this] { return monotonicMs; }}};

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

QByteArray sectionClaudeLine(int index, int tokens)
{
    return QStringLiteral(R"({"type":"assistant","timestamp":"%1","cwd":"/w/shop","sessionId":"s","requestId":"r%2","message":{"id":"m%2","model":"opus","usage":{"input_tokens":%3,"output_tokens":%3}}})")
               .arg(QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs))
               .arg(index)
               .arg(tokens / 2)
               .toUtf8()
           + "\n";
}

QByteArray sectionCodexLines(int tokens)
{
    return R"({"type":"turn_context","payload":{"model":"gpt-5","cwd":"/w/cli"}})" "\n"
           R"({"timestamp":")" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8()
         + R"(","payload":{"type":"token_count","info":{"last_token_usage":{"input_tokens":)" + QByteArray::number(tokens)
         + R"(,"output_tokens":0}}}})" "\n";
}

bool sectionOnScreen(QWidget& view)
{
    view.show();
    return eventually([&] { return view.windowHandle() && view.windowHandle()->isExposed(); });
}

QStringList sectionFigures(const QWidget& view)
{
    QStringList figures;
    for (const QLabel* label : view.findChildren<QLabel*>("figure"))
        figures << label->text();
    return figures;
}

// The plan views, which have no meta-object of their own.
QList<AIPlanLimitsView*> sectionPlans(const QWidget& view)
{
    QList<AIPlanLimitsView*> found;
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        if (auto* plan = dynamic_cast<AIPlanLimitsView*>(widget))
            found.append(plan);
    }
    return found;
}

} // namespace

TEST(AIUsageSection, ReadingNothingFoundAndFigures)
{
    SectionHome home;
    AIUsageSection section(home.service);
    section.resize(360, 200);
    EXPECT_EQ(section.face(), AIUsageSection::Face::reading);
    EXPECT_TRUE(section.findChild<QWidget*>("reading"));
    EXPECT_EQ(home.service.watcherCount(), 0);
    shownPicture(section, {360, 0}, "ai-usage-section-reading.png");

    ASSERT_TRUE(sectionOnScreen(section));
    EXPECT_EQ(home.service.watcherCount(), 1);
    EXPECT_EQ(home.service.planWatcherCount(), 1);
    ASSERT_TRUE(home.settled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(section.face(), AIUsageSection::Face::nothingFound);
    EXPECT_FALSE(section.findChild<QWidget*>("reading"));
    EXPECT_EQ(AIUsageSection::nothingFoundText(),
              "Neither Claude Code nor Codex has written any session records on this computer.");
    section.hide();
    EXPECT_EQ(home.service.watcherCount(), 0);
    EXPECT_EQ(home.service.planWatcherCount(), 0);

    // Codex alone: one plan view; then both, Claude Code first.
    home.write(".codex/sessions/2026/03/02/r.jsonl", sectionCodexLines(999));
    home.service.refresh();
    ASSERT_TRUE(home.settled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(section.face(), AIUsageSection::Face::figures);
    EXPECT_EQ(sectionPlans(section).size(), 1);
    EXPECT_TRUE(section.findChild<AIPlanLimitsView*>("plan-Codex"));
    EXPECT_EQ(sectionFigures(section), (QStringList{"999", "999", "999"}));

    home.write(".claude/projects/w-shop/one.jsonl", sectionClaudeLine(1, 2'500'000));
    home.answers[AITool::claudeCode] = PlanLimitsAnswer::of(
        {AITool::claudeCode, QString("Max"),
         {{"5 hour window", 37, QDateTime::currentDateTimeUtc().addSecs(7200)}, {"7 day window", 84.4, std::nullopt}},
         QDateTime::currentDateTimeUtc(), PlanLimits::Source::cli});
    home.answers[AITool::codex] = PlanLimitsAnswer::none("Codex did not report limits. It may not be signed in.");
    ASSERT_TRUE(sectionOnScreen(section));
    ASSERT_TRUE(home.settled());
    EXPECT_EQ(home.fetches, 1); // asked at the first opening, not again within 300 s
    home.service.refreshPlans(true);
    EXPECT_TRUE(section.findChild<QWidget*>("fetching"));
    ASSERT_TRUE(home.settled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(section.findChild<QWidget*>("fetching"));
    EXPECT_EQ(home.fetches, 2);
    EXPECT_EQ(sectionFigures(section), (QStringList{"2.5M", "2.5M", "2.5M"}));
    const QList<AIPlanLimitsView*> plans = sectionPlans(section);
    ASSERT_EQ(plans.size(), 2);
    const QWidget* limits = section.findChild<QWidget*>("limits");
    const auto indexIn = [](const QWidget* view) { return view->parentWidget()->layout()->indexOf(const_cast<QWidget*>(view)); };
    EXPECT_LT(indexIn(limits->findChild<AIPlanLimitsView*>("plan-Claude Code")), indexIn(limits->findChild<AIPlanLimitsView*>("plan-Codex")));
    const auto* working = section.findChild<QWidget*>("workingNow");
    ASSERT_TRUE(working);
    EXPECT_TRUE(working->findChild<QLabel*>() != nullptr);
    shownPicture(section, {360, 0}, "ai-usage-section-figures.png");
    section.hide();
}

TEST(AIUsageSection, WorkingNowAndToolOrder)
{
    EXPECT_EQ(AIUsageSection::workingNowText(1), "1 session working now");
    EXPECT_EQ(AIUsageSection::workingNowText(3), "3 sessions working now");
    EXPECT_EQ(AIUsageSection::planTools({AITool::codex, AITool::claudeCode}), (QList<AITool>{AITool::claudeCode, AITool::codex}));
    EXPECT_EQ(AIUsageSection::planTools({AITool::codex}), QList<AITool>{AITool::codex});
}

TEST(AIUsageSection, OpeningAndClosingAsksForPlansAtMostEvery300Seconds)
{
    SectionHome home;
    home.write(".codex/sessions/2026/03/02/r.jsonl", sectionCodexLines(10));
    AIUsageSection section(home.service);
    for (int opening = 0; opening < 20; ++opening) {
        ASSERT_TRUE(sectionOnScreen(section));
        ASSERT_TRUE(home.settled());
        section.hide();
        home.monotonicMs += 14'000;
    }
    EXPECT_EQ(home.fetches, 1); // 266 s on the monotonic clock
    home.monotonicMs += 34'000;
    ASSERT_TRUE(sectionOnScreen(section));
    ASSERT_TRUE(home.settled());
    section.hide();
    EXPECT_EQ(home.fetches, 2);
}
