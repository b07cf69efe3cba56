#include "Base/Text/WholePercent.h"
#include "Features/Displays/DisplaysSectionModel.h"

#include <gtest/gtest.h>

using DisplayRecord = Features::Displays::Display;
using Features::Displays::DisplaysSectionModel;

TEST(DisplaysSectionModel, LevelsMarksAndWhichControlsShow)
{
    struct Case {
        DisplayRecord::Control control;
        std::optional<double> brightness;
        const char* level;
        const char* mark;
        bool slider;
    } cases[] = {
        {DisplayRecord::Control::builtIn, 0.456, "46%", "", true},
        {DisplayRecord::Control::ddc, std::nullopt, "—", "", false}, // before the first DDC/CI reading
        {DisplayRecord::Control::ddc, 0.5, "50%", "", true},
        {DisplayRecord::Control::software, 0.3, "30%", "· Software", true},
        {DisplayRecord::Control::unavailable, 0.8, "80%", "· Locked", false},
    };
    for (const Case& c : cases) {
        DisplayRecord display;
        display.control = c.control;
        display.brightness = c.brightness;
        EXPECT_EQ(DisplaysSectionModel::levelText(display), QString::fromUtf8(c.level));
        EXPECT_EQ(DisplaysSectionModel::controlMark(c.control), QString::fromUtf8(c.mark));
        EXPECT_EQ(DisplaysSectionModel::sliderEnabled(display), c.slider) << c.level;
    }

    EXPECT_FALSE(DisplaysSectionModel::showsPowerButton(true, 1));
    EXPECT_FALSE(DisplaysSectionModel::showsPowerButton(false, 2));
    EXPECT_TRUE(DisplaysSectionModel::showsPowerButton(true, 2));

    DisplayRecord dimmed;
    dimmed.control = DisplayRecord::Control::software;
    DisplayRecord panel;
    panel.control = DisplayRecord::Control::builtIn;
    EXPECT_TRUE(DisplaysSectionModel::showsSoftwareCard({panel, dimmed}));
    EXPECT_FALSE(DisplaysSectionModel::showsSoftwareCard({panel}));
    EXPECT_FALSE(DisplaysSectionModel::showsSoftwareCard({}));
}

TEST(DisplaysSectionModel, SpeakerSymbolsAtTheirThresholds)
{
    const std::pair<double, const char*> levels[] = {
        {0, "speaker.slash"},     {0.009, "speaker.slash"},  {0.01, "speaker.wave.1"},
        {0.49, "speaker.wave.1"}, {0.5, "speaker.wave.2"},   {1, "speaker.wave.2"},
    };
    for (const auto& [level, symbol] : levels)
        EXPECT_EQ(DisplaysSectionModel::speakerSymbol(level), QString::fromUtf8(symbol)) << level;
    EXPECT_EQ(DisplaysSectionModel::speakerText(0.49), QStringLiteral("49%"));
}

TEST(WholePercent, HalvesGoAwayFromZero)
{
    const std::pair<double, const char*> cases[] = {
        {0.125, "13%"}, {0.145, "15%"}, {0.004, "0%"}, {0.5, "50%"}, {1, "100%"}, {0.456, "46%"}, {1.5, "150%"},
    };
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ(Base::WholePercent::text(fraction), QString::fromUtf8(text)) << fraction;
}
