#include "Core/Beat/SharedTick.h"
#include "Features/Processes/ProcessRig.h"
#include "Features/Processes/UI/MonitorProcessesCard.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Processes/ProcessIconCache.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Platform/Hardware/Fake/FakeProcessIdentities.h"
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Support/QtPrinters.h"
#include "UI/Kit/CapsuleBadge.h"
#include "UI/Kit/ElidedLabel.h"

#include <gtest/gtest.h>

#include <QLabel>

using Features::Processes::MonitorProcessesCard;
using ProcessRigs::identity;
using ProcessRigs::ProcessRig;

namespace {

QStringList cardTexts(const QWidget& card)
{
    QStringList texts;
    for (const QLabel* label : card.findChildren<QLabel*>())
        texts << label->text();
    // Neither badge nor caption declares its own meta-object.
    for (const QWidget* widget : card.findChildren<QWidget*>()) {
        if (const auto* badge = dynamic_cast<const UI::CapsuleBadge*>(widget))
            texts << badge->text();
        if (const auto* caption = dynamic_cast<const UI::ElidedLabel*>(widget))
            texts << caption->text();
    }
    return texts;
}

} // namespace

TEST(MonitorProcessesCard, MeasuresUntilSampledThenListsTheBusiestWithTheirCells)
{
    ProcessRig rig;
    Platform::Fake::FakeSystemStatistics statistics;
    Core::SharedTick tick;
    Core::SystemMonitor monitor{tick, statistics, {}, {}};
    Platform::Fake::FakeProcessIdentities identities;
    Core::ProcessIconCache icons(identities);
    int opened = 0;
    MonitorProcessesCard card(rig.service, monitor, icons, [&opened] { ++opened; });
    EXPECT_TRUE(cardTexts(card).contains("Apps by CPU"));
    EXPECT_TRUE(cardTexts(card).contains("Measuring"));

    rig.set({identity(7), identity(8)}, {{7, {0, 0, 0, 4096}}}, 1000);
    rig.service.start(2);
    ASSERT_TRUE(eventually([&] { return !rig.service.isSampling(); }));
    const QString shown = cardTexts(card).join('|');
    EXPECT_TRUE(shown.contains("Every 2 s, of 2")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("proc7|7|0.0%|—|4.0 KiB")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("proc8|8|—|—|—")) << "no counters: dashes, sorted last";
    rig.service.stop();
}
