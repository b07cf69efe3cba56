#include "Features/ScreenText/Annotation.h"
#include "Features/ScreenText/AnnotationRenderer.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Features::ScreenText;

namespace {

QImage annotationTestCanvas(int width, int height, QColor fill = Qt::white)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(fill);
    return image;
}

Annotation annotationTestMark(Annotation::Kind kind, qreal lineWidth = 3,
                              Annotation::Colour colour = Annotation::Colour::black)
{
    return Annotation{QUuid::createUuid(), std::move(kind), colour, lineWidth};
}

bool annotationTestIsBlack(const QImage& image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    return pixel.red() < 40 && pixel.green() < 40 && pixel.blue() < 40;
}

bool annotationTestIsWhite(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::white);
}

// Lengths of the runs of equal pixels along one row, inside [from, to).
std::vector<int> annotationTestRuns(const QImage& image, int y, int from, int to)
{
    std::vector<int> runs;
    QRgb last = 0;
    for (int x = from; x < to; ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (runs.empty() || pixel != last)
            runs.push_back(0);
        ++runs.back();
        last = pixel;
    }
    return runs;
}

} // namespace

TEST(Annotation, MarksTooSmallToSeeAreLeftOutOfTheOutput)
{
    const QImage image = annotationTestCanvas(200, 200);
    const QList<Annotation> none = {
        annotationTestMark(Annotation::Arrow{{10, 10}, {10 + 3.9, 10}}),
        annotationTestMark(Annotation::Pen{{{20, 20}}}),
        annotationTestMark(Annotation::Text{{30, 30}, QStringLiteral("  \n\t ")}),
        annotationTestMark(Annotation::Rectangle{{40, 40, 3, 100}}),
        annotationTestMark(Annotation::Redact{{40, 40, 100, -3}}),
    };
    for (const Annotation& mark : none)
        EXPECT_FALSE(mark.isDrawable()) << mark.kind.index();
    EXPECT_TRUE(annotationTestMark(Annotation::Redact{{40, 40, -4, -4}}).isDrawable());
    EXPECT_TRUE(annotationTestMark(Annotation::Arrow{{10, 10}, {10, 14}}).isDrawable());

    const std::optional<QImage> rendered = AnnotationRenderer::render(image, none);
    ASSERT_TRUE(rendered);
    EXPECT_EQ(rendered->format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(*rendered, image);
    EXPECT_FALSE(AnnotationRenderer::render(QImage(), {}));
}

TEST(Annotation, ActionNamesAndRawValuesFollowTheToolbar)
{
    const QStringList names = {"Arrow", "Box", "Pen", "Highlight", "Text", "Pixelate", "Redact"};
    const QList<Annotation::Kind> kinds = {Annotation::Arrow{}, Annotation::Rectangle{}, Annotation::Pen{},
                                           Annotation::Highlight{}, Annotation::Text{}, Annotation::Pixelate{},
                                           Annotation::Redact{}};
    for (int index = 0; index < kinds.size(); ++index)
        EXPECT_EQ(Annotation::actionName(kinds[index]), names[index]);
    QStringList raw;
    for (Annotation::Tool tool : Annotation::tools())
        raw.append(Annotation::rawValue(tool));
    EXPECT_EQ(raw, QStringList({"arrow", "rectangle", "pen", "highlight", "text", "pixelate", "redact"}));
    EXPECT_EQ(Annotation::colourValue(Annotation::Colour::orange), QColor::fromRgbF(0.98f, 0.55f, 0.1f));
}

TEST(AnnotationRenderer, ArrowHeadsAreFourLineWidthsLongButNeverShorterThan18)
{
    EXPECT_EQ(AnnotationRenderer::headLength(3), 18);
    EXPECT_EQ(AnnotationRenderer::headLength(10), 40);
    // Heads pointing right, tip at x 150: probe just inside each head's flank.
    const auto inHead = [](qreal lineWidth, qreal back) {
        const QImage image = *AnnotationRenderer::render(
            annotationTestCanvas(200, 100), {annotationTestMark(Annotation::Arrow{{10, 50}, {150, 50}}, lineWidth)});
        const qreal halfHeight = back * std::tan(3.14159265358979 / 7);
        return annotationTestIsBlack(image, int(150 - back), int(50 - halfHeight + 3));
    };
    EXPECT_TRUE(inHead(3, 14));
    EXPECT_FALSE(inHead(3, 30)); // past an 18-pixel head only the thin shaft
    EXPECT_TRUE(inHead(10, 34));
}

TEST(AnnotationRenderer, ABoxStrokeLiesWhollyInsideItsRectangle)
{
    const QImage image = *AnnotationRenderer::render(annotationTestCanvas(200, 100),
                                                     {annotationTestMark(Annotation::Rectangle{{10, 10, 100, 50}}, 6)});
    for (int x = 10; x < 16; ++x)
        EXPECT_TRUE(annotationTestIsBlack(image, x, 30)) << x;
    for (int x = 104; x < 110; ++x)
        EXPECT_TRUE(annotationTestIsBlack(image, x, 30)) << x;
    EXPECT_TRUE(annotationTestIsWhite(image, 9, 30));
    EXPECT_TRUE(annotationTestIsWhite(image, 16, 30));
    EXPECT_TRUE(annotationTestIsWhite(image, 103, 30));
    EXPECT_TRUE(annotationTestIsWhite(image, 110, 30));
    EXPECT_TRUE(annotationTestIsBlack(image, 60, 10));
    EXPECT_TRUE(annotationTestIsWhite(image, 60, 9));
    EXPECT_TRUE(annotationTestIsBlack(image, 60, 59));
    EXPECT_TRUE(annotationTestIsWhite(image, 60, 60));
}

TEST(AnnotationRenderer, HighlightMultipliesYellowAndRedactIsBlackWhateverTheColour)
{
    for (Annotation::Colour colour : {Annotation::Colour::red, Annotation::Colour::blue}) {
        QImage image = annotationTestCanvas(100, 40);
        QPainter(&image).fillRect(0, 20, 100, 20, Qt::black);
        image = *AnnotationRenderer::render(image, {annotationTestMark(Annotation::Highlight{{0, 0, 50, 40}}, 3, colour),
                                                    annotationTestMark(Annotation::Redact{{60, 0, 40, 40}}, 3, colour)});
        const QColor overWhite = image.pixelColor(25, 10);
        EXPECT_NEAR(overWhite.redF(), 1.0, 1.0 / 255);
        EXPECT_NEAR(overWhite.greenF(), 0.904, 1.0 / 255);
        EXPECT_NEAR(overWhite.blueF(), 0.46, 1.0 / 255);
        EXPECT_EQ(image.pixelColor(25, 30), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(80, 10), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(55, 10), QColor(Qt::white));
    }
}

TEST(AnnotationRenderer, PixelateMakesSquareBlocksOnAGridCentredOnTheRegion)
{
    struct Case {
        QRectF region;
        int block;
    };
    for (const Case& test : {Case{{20, 20, 60, 600}, 12}, Case{{50, 50, 300, 240}, 40}}) {
        EXPECT_EQ(AnnotationRenderer::blockSize(test.region), test.block);
        // Every column and row its own colour, so blocks show as runs.
        QImage image(400, 700, QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16));
        const QImage coarse = *AnnotationRenderer::render(image, {annotationTestMark(Annotation::Pixelate{test.region})});
        const QRect region = test.region.toRect();
        const std::vector<int> runs = annotationTestRuns(coarse, region.center().y(), region.left(), region.right() + 1);
        // Whole blocks inside, two equal part blocks at the edges.
        ASSERT_GE(runs.size(), 3u);
        for (size_t index = 1; index + 1 < runs.size(); ++index)
            EXPECT_EQ(runs[index], test.block) << index;
        EXPECT_EQ(runs.front(), runs.back());
        // The middle is a grid line.
        EXPECT_NE(coarse.pixel(region.center().x() + 1, region.center().y()),
                  coarse.pixel(region.center().x(), region.center().y()));
        // Outside the region nothing changes.
        EXPECT_EQ(coarse.pixel(region.left() - 1, region.top() + 5), image.pixel(region.left() - 1, region.top() + 5));
        EXPECT_EQ(coarse.pixel(region.left() + 5, region.bottom() + 1), image.pixel(region.left() + 5, region.bottom() + 1));
    }
}

TEST(AnnotationRenderer, MarksUnderAPixelateAreCoarsenedAndMarksAfterItStaySharp)
{
    const QImage image = annotationTestCanvas(200, 200);
    const Annotation arrow = annotationTestMark(Annotation::Arrow{{20, 100}, {180, 100}}, 3, Annotation::Colour::red);
    const Annotation pixelate = annotationTestMark(Annotation::Pixelate{{0, 60, 200, 80}});
    const QImage under = *AnnotationRenderer::render(image, {arrow, pixelate});
    const QImage over = *AnnotationRenderer::render(image, {pixelate, arrow});
    QImage expected = *AnnotationRenderer::render(image, {arrow});
    AnnotationRenderer::pixelate(expected, std::get<Annotation::Pixelate>(pixelate.kind).rect);
    EXPECT_EQ(under, expected);
    const QColor red = Annotation::colourValue(Annotation::Colour::red);
    EXPECT_NE(under.pixelColor(60, 100).rgb(), red.rgb());
    EXPECT_EQ(over.pixelColor(60, 100).rgb(), red.rgb());
}

TEST(AnnotationRenderer, TextIsSetAtFourLineWidthsWithASoftShadowAndKeepsItsSpaces)
{
    EXPECT_EQ(AnnotationRenderer::textSize(3), 18);
    EXPECT_EQ(AnnotationRenderer::textSize(8), 32);
    // The ink of a capital in the mark's own colour, and the shadow around it.
    const auto ink = [](qreal lineWidth, const QString& text) {
        const QImage image = *AnnotationRenderer::render(
            annotationTestCanvas(300, 100), {annotationTestMark(Annotation::Text{{20, 20}, text}, lineWidth,
                                                                Annotation::Colour::blue)});
        QRect bounds;
        bool shadowed = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.blue() > 200 && pixel.red() < 80)
                    bounds |= QRect(x, y, 1, 1);
                else if (pixel.red() == pixel.green() && pixel.red() == pixel.blue() && pixel.red() < 250)
                    shadowed = true;
            }
        return std::pair{bounds, shadowed};
    };
    const auto [small, smallShadow] = ink(3, QStringLiteral("H"));
    const auto [large, largeShadow] = ink(8, QStringLiteral("H"));
    EXPECT_TRUE(smallShadow);
    EXPECT_TRUE(largeShadow);
    EXPECT_GE(small.top(), 20);
    EXPECT_NEAR(double(large.height()) / small.height(), 32.0 / 18, 0.25);
    const auto [spaced, spacedShadow] = ink(3, QStringLiteral("  H"));
    EXPECT_GT(spaced.left(), small.left() + 4);
}
