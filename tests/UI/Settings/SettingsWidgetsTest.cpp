#include "UI/Settings/SettingsSlider.h"

#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

using UI::SettingsSlider;

TEST(SettingsSlider, StepsBetweenItsEndsAndSettlesOnlyWhenLetGo)
{
    SettingsSlider slider({0.2, 5.0, 0.1}, 0.5, [](double value) { return SettingsSlider::seconds(value, 1); });
    EXPECT_EQ(slider.caption(), QStringLiteral("0.5s"));
    QSignalSpy passed(&slider, &SettingsSlider::valueChanged);
    QSignalSpy settled(&slider, &SettingsSlider::settled);

    slider.slider()->setValue(slider.slider()->minimum());
    EXPECT_EQ(slider.caption(), QStringLiteral("0.2s"));
    slider.slider()->setValue(slider.slider()->maximum());
    EXPECT_EQ(slider.caption(), QStringLiteral("5.0s"));
    EXPECT_DOUBLE_EQ(slider.value(), 5.0);
    EXPECT_EQ(passed.size(), 2);
    EXPECT_EQ(settled.size(), 2) << "a step made with the keys settles at once";

    // While dragged, every value passes and none settles until let go.
    slider.slider()->setSliderDown(true);
    slider.slider()->setValue(10);
    slider.slider()->setValue(20);
    EXPECT_EQ(settled.size(), 2);
    slider.slider()->setSliderDown(false); // let go
    ASSERT_EQ(settled.size(), 3);
    EXPECT_NEAR(settled.last().first().toDouble(), 2.2, 1e-9);
    EXPECT_EQ(passed.size(), 4);

    // Shown values outside the range stand at its ends without reporting.
    slider.setValue(99);
    EXPECT_EQ(slider.caption(), QStringLiteral("5.0s"));
    EXPECT_EQ(passed.size(), 4);
}
