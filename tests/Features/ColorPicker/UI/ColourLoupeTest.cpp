#include "Features/ColorPicker/UI/ColourLoupe.h"
#include "Platform/Capture/Fake/FakeCaptureBackends.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

using Features::ColorPicker::ColourLoupe;

namespace {

// A screen of grey with one coloured pixel at (50, 40).
Platform::Fake::FakeScreenGrabber colourLoupeScreen()
{
    Platform::Fake::FakeScreenGrabber grabber;
    grabber.picture = QImage(200, 100, QImage::Format_RGB32);
    grabber.picture.fill(QColor(128, 128, 128));
    grabber.picture.setPixelColor(50, 40, QColor(255, 0, 255));
    return grabber;
}

} // namespace

TEST(ColourLoupe, AClickPicksThePixelUnderThePointerAndEscapeCancels)
{
    Platform::Fake::FakeScreenGrabber grabber = colourLoupeScreen();
    std::optional<std::optional<Core::PickedColor>> answer;
    QPointer<ColourLoupe> loupe = new ColourLoupe(grabber, [&](std::optional<Core::PickedColor> colour) { answer = colour; });
    loupe->start();
    loupe->follow({50, 40});
    EXPECT_EQ(grabber.grabbedAreas.last(), QRect(45, 35, 11, 11));
    EXPECT_EQ(loupe->middle(), QColor(255, 0, 255));
    shownPicture(*loupe, QSize(), QStringLiteral("colour-loupe"));
    QTest::mouseClick(loupe, Qt::LeftButton, Qt::NoModifier, loupe->mapFromGlobal(QPoint(50, 40)));
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->formatted(Core::PickedColor::Format::hex), QStringLiteral("#FF00FF"));

    answer.reset();
    QPointer<ColourLoupe> second = new ColourLoupe(grabber, [&](std::optional<Core::PickedColor> colour) { answer = colour; });
    second->start();
    QTest::keyClick(second, Qt::Key_Escape);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(second->isVisible());
}
