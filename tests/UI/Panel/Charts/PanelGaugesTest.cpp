#include "UI/Panel/Charts/Ring.h"
#include "UI/Panel/Charts/SegmentKey.h"
#include "UI/Panel/Charts/Sparkline.h"
#include "UI/Panel/Charts/StackedBar.h"
#include "UI/Panel/Charts/UsageBar.h"
#include "Support/ShownPicture.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QColor gaugeRed(0xe5, 0x30, 0x20);

QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

int reddishPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isReddish(image.pixel(x, y));
    return count;
}

} // namespace

TEST(Ring, QuarterArcRunsFromTwelveToThreeOClock)
{
    UI::Ring ring(0.25, QStringLiteral("CPU"), QStringLiteral("25%"), gaugeRed, 60);
    ring.resize(ring.sizeHint());
    const QImage image = rendered(ring);
    const QPoint centre(ring.width() / 2, 30);
    const int onCircle = 30 - 3; // the middle of the 5-wide stroke, inset inside the square
    const auto at = [&](double degrees) {
        const double radians = qDegreesToRadians(degrees);
        return image.pixel(centre.x() + qRound(onCircle * std::sin(radians)),
                           centre.y() - qRound(onCircle * std::cos(radians)));
    };
    EXPECT_TRUE(isReddish(at(45)));  // between 12 and 3 o'clock
    EXPECT_FALSE(isReddish(at(135)));
    EXPECT_FALSE(isReddish(at(270)));

    ring.setReading(-0.2, QStringLiteral("0%"), gaugeRed);
    EXPECT_EQ(reddishPixels(rendered(ring)), 0);
    ring.setReading(1.5, QStringLiteral("100%"), gaugeRed);
    const QImage full = rendered(ring);
    EXPECT_TRUE(isReddish(full.pixel(centre.x() - onCircle, centre.y()))); // 9 o'clock
    EXPECT_TRUE(isReddish(full.pixel(centre.x(), centre.y() + onCircle))); // 6 o'clock
}

TEST(Sparkline, FewerThanTwoSamplesDrawOnlyTheBackground)
{
    UI::Sparkline sparkline({0.9}, gaugeRed, 60);
    sparkline.resize(120, UI::Sparkline::lineHeight);
    EXPECT_EQ(reddishPixels(rendered(sparkline)), 0);
    sparkline.setSamples({0.9, 0.2});
    EXPECT_GT(reddishPixels(rendered(sparkline)), 0);
}

TEST(StackedBar, NoTotalDrawsOnlyTheBackground)
{
    UI::StackedBar bar({{QStringLiteral("App"), 4, gaugeRed}}, 0, 6);
    bar.resize(200, 6);
    EXPECT_EQ(reddishPixels(rendered(bar)), 0);
    bar.setSegments({{QStringLiteral("App"), 4, gaugeRed}}, 8);
    EXPECT_GT(reddishPixels(rendered(bar)), 0);
}

TEST(UsageBar, EmptyShowsOnlyTheTrackAndFullFillsIt)
{
    UI::UsageBar bar(0, gaugeRed);
    bar.resize(100, UI::UsageBar::barHeight);
    EXPECT_EQ(reddishPixels(rendered(bar)), 0);
    bar.setReading(1.4, gaugeRed);
    const QImage full = rendered(bar);
    EXPECT_TRUE(isReddish(full.pixel(50, 2)));
    EXPECT_TRUE(isReddish(full.pixel(96, 2)));
}

// Every gauge in its states: rings at a quarter, full and below zero, a
// memory-style stacked bar with its legend and an overflowing one, sparklines
// with a half-filled and an overfull history, and usage bars.
TEST(PanelGauges, GalleryRendersOffscreenForScreenshots)
{
    const QColor green(0x2e, 0xa0, 0x4f);
    const QColor blue(0x2f, 0x7a, 0xe5);
    const QColor orange(0xe5, 0x8a, 0x2f);
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    gallery.setFixedWidth(340);
    auto* stack = new QVBoxLayout(&gallery);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(10);

    auto* rings = new QHBoxLayout;
    rings->addWidget(new UI::Ring(0.25, QStringLiteral("CPU"), QStringLiteral("25%"), green, 56));
    rings->addWidget(new UI::Ring(1.5, QStringLiteral("GPU"), QStringLiteral("100%"), gaugeRed, 56));
    rings->addWidget(new UI::Ring(-0.2, QStringLiteral("Fan"), QStringLiteral("0 rpm"), blue, 56));
    rings->addWidget(new UI::Ring(0.62, QStringLiteral("Memory"), QStringLiteral("11.8 GB"), orange, 56));
    stack->addLayout(rings);

    const QList<UI::StackedBar::Segment> memory{{QStringLiteral("App"), 7.2, blue},
                                                {QStringLiteral("Wired"), 2.1, orange},
                                                {QStringLiteral("Compressed"), 1.4, gaugeRed}};
    stack->addWidget(new UI::StackedBar(memory, 16, 6));
    stack->addWidget(new UI::SegmentKey(memory, [](double gigabytes) {
        return QString::number(gigabytes, 'f', 1) + QStringLiteral(" GB");
    }));
    stack->addWidget(new UI::StackedBar({{QStringLiteral("A"), 12, green}, {QStringLiteral("B"), 9, blue}}, 16, 10));

    QList<double> history;
    for (int i = 0; i < 30; ++i)
        history.append(0.3 + 0.25 * std::sin(i / 3.0));
    stack->addWidget(new UI::Sparkline(history, blue, 60));
    QList<double> overfull;
    for (int i = 0; i < 80; ++i)
        overfull.append(i % 7 == 0 ? 1.7 : 0.1 * (i % 5));
    stack->addWidget(new UI::Sparkline(overfull, gaugeRed, 60));

    stack->addWidget(new UI::UsageBar(0, green));
    stack->addWidget(new UI::UsageBar(0.4, orange));
    stack->addWidget(new UI::UsageBar(1.2, gaugeRed));

    const QImage image = shownPicture(gallery, gallery.sizeHint(), QStringLiteral("panel-gauges.png"));
    EXPECT_GT(image.height(), 200);
}
