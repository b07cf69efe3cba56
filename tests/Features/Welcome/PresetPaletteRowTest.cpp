#include "Features/Welcome/PresetPaletteRow.h"

#include "Shell/Onboarding/SetupPreset.h"

#include <gtest/gtest.h>

TEST(PresetPaletteRow, NamesEveryPresetInOrderAndOpensTheSectionsPane)
{
    QStringList titles;
    for (const Shell::SetupPreset& preset : Shell::SetupPreset::all())
        titles.append(preset.title);
    ASSERT_GE(titles.size(), 2);
    int opened = 0;
    const Shell::Action row = Features::Welcome::PresetPaletteRow::row(Shell::SetupPreset::all(), [&opened] { ++opened; });
    EXPECT_EQ(row.id(), "tessary.presets");
    EXPECT_EQ(row.subtitle(), titles.join(", "));
    row.run()();
    EXPECT_EQ(opened, 1);

    QList<Shell::SetupPreset> five;
    for (int i = 0; i < 5; ++i) {
        Shell::SetupPreset preset = Shell::SetupPreset::all().first();
        preset.title = QStringLiteral("Preset %1").arg(i + 1);
        five.append(preset);
    }
    EXPECT_EQ(Features::Welcome::PresetPaletteRow::row(five, {}).subtitle(),
              "Preset 1, Preset 2, Preset 3, Preset 4, Preset 5");
}
