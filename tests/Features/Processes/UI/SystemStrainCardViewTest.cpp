#include "Features/Processes/ProcessRig.h"
#include "Features/Processes/UI/SystemStrainCardView.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>

using Features::Processes::SystemStrainCardView;
using ProcessRigs::identity;
using ProcessRigs::ProcessRig;

namespace {

QStringList strainTexts(const QWidget& card)
{
    QStringList texts;
    for (const QLabel* label : card.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

bool hasDivider(const QWidget& card)
{
    for (const QFrame* frame : card.findChildren<QFrame*>())
        if (frame->frameShape() == QFrame::HLine)
            return true;
    return false;
}

} // namespace

TEST(SystemStrainCardView, WaitsForTheSecondSampleThenNamesTheWorst)
{
    ProcessRig rig;
    int opened = 0;
    SystemStrainCardView card(rig.service, [&opened] { ++opened; });
    rig.set({identity(7), identity(8)}, {{7, {0, 0, 0, 0}}, {8, {0, 0, 0, 0}}}, 1000);
    rig.sample();
    EXPECT_TRUE(strainTexts(card).contains("Open All Processes to measure it.")) << "not sampling on its own";

    rig.set({identity(7), identity(8)}, {{7, {0, 0, 0, 0}}, {8, {0, 0, 0, 0}}}, 1002);
    rig.sample();
    EXPECT_TRUE(strainTexts(card).contains("✓ Nothing is straining this computer"));
    EXPECT_FALSE(hasDivider(card));

    rig.set({identity(7), identity(8)}, {{7, {0, 0, 0, 0}}, {8, {0, 0, 0, 2'000'000'000}}}, 1004);
    rig.sample();
    const QStringList texts = strainTexts(card);
    EXPECT_TRUE(texts.contains("Memory"));
    EXPECT_FALSE(texts.contains("CPU"));
    EXPECT_TRUE(texts.filter("⚠ proc8 is holding").size() == 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(hasDivider(card));
}
