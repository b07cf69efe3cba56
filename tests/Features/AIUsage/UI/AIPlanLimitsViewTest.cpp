#include "Features/AIUsage/UI/AIPlanLimitsView.h"

#include "Features/AIUsage/UI/AIUsageBar.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/CapsuleBadge.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace Features::AIUsage;

namespace {

QString planCardText(const QWidget& card, const char* name)
{
    const auto* label = card.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

TEST(AIPlanLimitsView, StatesWithoutLimits)
{
    const AIPlanLimitsView notAsked(AITool::claudeCode, std::nullopt, false);
    EXPECT_EQ(planCardText(notAsked, "status"), "Not asked yet.");
    const AIPlanLimitsView asking(AITool::codex, std::nullopt, true);
    EXPECT_EQ(planCardText(asking, "status"), "Asking Codex…");
    const QString reason = "Claude Code did not report limits: it is signed in with an API key or another provider, "
                           "which has no plan limits.";
    const AIPlanLimitsView refused(AITool::claudeCode, PlanLimitsAnswer::none(reason), true);
    const auto* status = refused.findChild<QLabel*>("status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), reason); // a reason wins over asking
    EXPECT_TRUE(status->wordWrap());
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_FALSE(refused.findChild<QWidget*>("plan"));
}

TEST(AIPlanLimitsView, RowsPercentsAndColours)
{
    struct Case {
        double used;
        const char* text;
        bool orange;
        double fraction;
    };
    const Case cases[] = {
        {0, "0% used", false, 0},        {112.4, "112% used", true, 1},     {-3, "-3% used", false, 0},
        {79.6, "80% used", false, 0.796}, {80, "80% used", false, 0.8},     {80.2, "80% used", true, 0.802},
        {2.5, "3% used", false, 0.025},  {std::numeric_limits<double>::quiet_NaN(), "—", false, 0},
        {1e300, "—", true, 1},
    };
    for (const Case& c : cases) {
        const PlanLimits limits{AITool::claudeCode, std::nullopt, {{"5 hour window", c.used, std::nullopt}},
                                QDateTime::currentDateTimeUtc(), PlanLimits::Source::cli};
        const AIPlanLimitsView card(AITool::claudeCode, PlanLimitsAnswer::of(limits), false);
        EXPECT_EQ(planCardText(card, "percent"), QString::fromUtf8(c.text)) << c.used;
        const auto* bar = dynamic_cast<AIUsageBar*>(card.findChild<QWidget*>("bar"));
        ASSERT_TRUE(bar);
        EXPECT_NEAR(bar->fraction(), c.fraction, 1e-9) << c.used;
        EXPECT_EQ(bar->fill() == AIPlanLimitsView::warningColour(), c.orange) << c.used;
        const auto* percent = card.findChild<QLabel*>("percent");
        EXPECT_EQ(percent->palette().color(QPalette::WindowText) == AIPlanLimitsView::warningColour(), c.orange);
        EXPECT_FALSE(card.findChild<QLabel*>("resets"));
        EXPECT_FALSE(card.findChild<QWidget*>("plan"));
    }
}

TEST(AIPlanLimitsView, PlanResetsAndSources)
{
    const QDateTime at(QDate(2025, 6, 1), QTime(10, 20), Qt::UTC);
    PlanLimits limits{AITool::codex, QString("Max"), {{"7 day window", 10, at}}, at, PlanLimits::Source::records};
    const AIPlanLimitsView card(AITool::codex, PlanLimitsAnswer::of(limits), false);
    const auto* badge = dynamic_cast<UI::CapsuleBadge*>(card.findChild<QWidget*>("plan"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->text(), "Max");
    EXPECT_EQ(planCardText(card, "resets"), "Resets " + AIPlanLimitsView::timeText(at));
    EXPECT_EQ(planCardText(card, "source"), "From Codex's session records, as of " + AIPlanLimitsView::timeText(at));
    limits.tool = AITool::claudeCode;
    limits.source = PlanLimits::Source::claudeApp;
    EXPECT_EQ(AIPlanLimitsView::sourceLine(limits),
              "Claude Code did not answer; from the Claude app's own record, as of " + AIPlanLimitsView::timeText(at));
    limits.source = PlanLimits::Source::cli;
    EXPECT_EQ(AIPlanLimitsView::sourceLine(limits), "From Claude Code itself, as of " + AIPlanLimitsView::timeText(at));
}

TEST(AIPlanLimitsView, AskingCardsScreenshot)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* asking = new AIPlanLimitsView(AITool::claudeCode, std::nullopt, true, &page);
    column->addWidget(asking);
    column->addWidget(new AIPlanLimitsView(AITool::codex, std::nullopt, false, &page));
    shownPicture(page, {420, 0}, "ai-plan-limits-asking.png");
    EXPECT_EQ(planCardText(*asking, "status"), "Asking Claude Code…");
}
