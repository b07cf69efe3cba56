#include "Features/Displays/BrightnessStepRows.h"

#include <gtest/gtest.h>

using Features::Displays::BrightnessStepRows;

TEST(BrightnessStepRows, BrightenThenDimOneStepEach)
{
    QList<bool> steps;
    const QList<Shell::Action> rows = BrightnessStepRows::rows([&steps](bool up) { steps.append(up); });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).id(), QStringLiteral("display.brighter"));
    EXPECT_EQ(rows.at(1).id(), QStringLiteral("display.dimmer"));
    for (const Shell::Action& row : rows) {
        EXPECT_EQ(row.group(), QStringLiteral("Displays"));
        EXPECT_TRUE(row.keywords().contains(QStringLiteral("brightness")));
        row.run()();
    }
    EXPECT_EQ(steps, (QList<bool>{true, false}));
}
