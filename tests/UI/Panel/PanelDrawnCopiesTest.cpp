#include "UI/Kit/KeyablePanel.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Buttons/ModuleTile.h"
#include "UI/Panel/Buttons/PanelMenuRow.h"
#include "UI/Panel/RoundedPlate.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The rounded rectangle drawn straight onto the image, as the parts drew it
// before they kept copies.
QImage drawnDirectly(QSize canvas, const UI::RoundedPlate& plate, QPointF at)
{
    QImage image = transparentImage(canvas);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(at, plate.size);
    QPainterPath path;
    path.addRoundedRect(plate.edge ? bounds.adjusted(0.5, 0.5, -0.5, -0.5) : bounds, plate.radius, plate.radius);
    painter.fillPath(path, plate.fill);
    if (plate.edge) {
        painter.setPen(*plate.edge);
        painter.drawPath(path);
    }
    return image;
}

QImage drawnFromCopy(QSize canvas, const UI::RoundedPlate& plate, QPointF at)
{
    QImage image = transparentImage(canvas);
    QPainter painter(&image);
    plate.paint(painter, at);
    return image;
}

// The largest difference of any colour channel of any pixel.
int largestDifference(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

QImage shown(QWidget& widget)
{
    return widget.grab().toImage();
}

} // namespace

TEST(RoundedPlate, ACopyLooksLikeTheShapeDrawnInPlace)
{
    struct Case {
        const char* name;
        QSizeF size;
        qreal radius;
        QColor fill;
        std::optional<QColor> edge;
        QPointF at;
    };
    const Case cases[] = {
        {"module plate", {151, 50}, 18, QColor(0, 0, 0, 20), std::nullopt, {0, 0}},
        {"card with its edge", {120, 90}, 16, QColor(239, 239, 239, 247), QColor(0, 0, 0, 31), {0, 0}},
        {"slider fill of a fractional width", {37.4, 26}, 13, Qt::white, std::nullopt, {0, 0}},
        {"narrower than its corners", {10, 26}, 13, Qt::white, std::nullopt, {0, 0}},
        {"placed inside a larger picture", {60, 30}, 18, QColor(20, 90, 200, 128), std::nullopt, {7, 5}},
    };
    for (const Case& test : cases) {
        const UI::RoundedPlate plate{test.size, test.radius, test.fill, test.edge, std::nullopt};
        const QSize canvas(160, 100);
        EXPECT_EQ(drawnFromCopy(canvas, plate, test.at), drawnDirectly(canvas, plate, test.at)) << test.name;
    }
}

// Straight in a see-through window the card replaces what lies under it;
// however it gets there, the pixels are those of its copy.
TEST(RoundedPlate, ReplacingWhatLiesUnderGivesTheCopysPixels)
{
    const UI::RoundedPlate card{QSizeF(120, 90), 16, QColor(239, 239, 239, 247), QColor(0, 0, 0, 31), std::nullopt};
    const QImage copy = card.pixmap(1).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const QColor under : {QColor(Qt::transparent), QColor(200, 30, 30, 255)}) {
        for (const QPoint at : {QPoint(0, 0), QPoint(7, 5)}) {
            QImage canvas(QSize(160, 100), QImage::Format_ARGB32_Premultiplied);
            canvas.fill(under);
            QImage expected = canvas;
            {
                QPainter painter(&canvas);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                card.paint(painter, at);
                QPainter reference(&expected);
                reference.setCompositionMode(QPainter::CompositionMode_Source);
                reference.drawImage(at, copy);
            }
            EXPECT_EQ(canvas, expected) << qPrintable(under.name(QColor::HexArgb)) << " at " << at.x() << "," << at.y();
        }
    }
}

// In an opaque window the card covers everything, whatever the window held
// before: its corners are the backdrop, the rest the card over it.
TEST(RoundedPlate, OnABackdropCoversAnOpaqueWindowAsIfDrawnOverIt)
{
    const QColor windowColour(239, 239, 239);
    const UI::RoundedPlate card{QSizeF(120, 90), 16, QColor(239, 239, 239, 247), QColor(0, 0, 0, 31), windowColour};
    QImage window(QSize(120, 90), QImage::Format_RGB32);
    window.fill(QColor(200, 30, 30));
    {
        QPainter painter(&window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        card.paint(painter, QPointF(0, 0));
    }
    QImage expected(QSize(120, 90), QImage::Format_ARGB32_Premultiplied);
    expected.fill(windowColour);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, drawnDirectly(expected.size(), card, QPointF(0, 0)));
    }
    // Blended in another order, the edge's pixels may round apart by one.
    EXPECT_LE(largestDifference(window, expected), 1);
    EXPECT_EQ(window.pixelColor(0, 0), windowColour) << "a corner";
    EXPECT_EQ(window.pixelColor(60, 45), windowColour) << "the middle";
    UI::RoundedPlate seeThrough = card;
    seeThrough.backdrop.reset();
    EXPECT_NE(seeThrough.pixmap(1).cacheKey(), card.pixmap(1).cacheKey());
}

TEST(RoundedPlate, IsDrawnOnceAndCopiedAfterwardsButNotSharedAcrossColours)
{
    const UI::RoundedPlate plate{QSizeF(80, 40), 18, QColor(0, 0, 0, 20), std::nullopt, std::nullopt};
    EXPECT_EQ(plate.pixmap(1).cacheKey(), plate.pixmap(1).cacheKey());
    UI::RoundedPlate tinted = plate;
    tinted.fill = QColor(0, 0, 255, 20);
    EXPECT_NE(tinted.pixmap(1).cacheKey(), plate.pixmap(1).cacheKey());
    EXPECT_EQ(plate.pixmap(2).size(), QSize(160, 80)) << "drawn at the screen's pixel ratio";
    const UI::RoundedPlate empty{QSizeF(0, 26), 13, Qt::white, std::nullopt, std::nullopt};
    EXPECT_TRUE(empty.pixmap(1).isNull());
}

// Each part keeps what it drew; after a change it must look exactly like the
// same part made afresh with what changed.
TEST(PanelDrawnCopies, ATileShowsItsNewFieldsAndColours)
{
    const UI::ModuleTile::Fields home{QStringLiteral("Wi-Fi"), QStringLiteral("wifi"), QStringLiteral("Home"), false,
                                      std::nullopt};
    const UI::ModuleTile::Fields office{QStringLiteral("Wi-Fi"), QStringLiteral("wifi"), QStringLiteral("Office"), true,
                                        std::nullopt};
    const QSize size(160, 50);
    UI::ModuleTile tile(home);
    tile.resize(size);
    shown(tile);

    tile.setFields(office);
    UI::ModuleTile fresh(office);
    fresh.resize(size);
    EXPECT_EQ(shown(tile), shown(fresh));

    QPalette light = tile.palette();
    light.setColor(QPalette::WindowText, QColor(250, 250, 250));
    tile.setPalette(light);
    UI::ModuleTile freshInLight(office);
    freshInLight.setPalette(light);
    freshInLight.resize(size);
    EXPECT_EQ(shown(tile), shown(freshInLight));
}

// Straight on the card of an opaque panel a tile lies on the window's colour
// and is copied whole; through a see-through window, or carried over other
// tiles, its corners stay clear. On the card both look the same.
TEST(PanelDrawnCopies, ATileLiesOnTheCardsColourOnlyWhereNothingShowsThrough)
{
    const UI::ModuleTile::Fields wifi{QStringLiteral("Wi-Fi"), QStringLiteral("wifi"), QStringLiteral("Home"), true,
                                      std::nullopt};
    const auto tileIn = [&](bool seeThrough, bool carried) {
        Platform::Fake::FakeOwnWindows ownWindows;
        UI::KeyablePanel window(ownWindows, nullptr);
        window.setCornerRadius(16, seeThrough);
        auto* tile = new UI::ModuleTile(wifi, &window);
        tile->setGeometry(0, 0, 160, 50);
        tile->setCarried(carried);
        // Only what the tile draws, without a window background under it.
        QImage drawn = transparentImage(tile->size());
        tile->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return drawn;
    };
    const QImage onCard = tileIn(false, false);
    const QImage clear = tileIn(true, false);
    const QColor windowColour = QPalette().color(QPalette::Window);
    EXPECT_EQ(onCard.pixelColor(0, 0), windowColour) << "a corner";
    EXPECT_EQ(clear.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(tileIn(false, true).pixelColor(0, 0).alpha(), 0) << "carried";

    QImage clearOnCard(clear.size(), QImage::Format_ARGB32_Premultiplied);
    clearOnCard.fill(windowColour);
    QPainter(&clearOnCard).drawImage(0, 0, clear);
    EXPECT_LE(largestDifference(onCard, clearOnCard), 1);
}

// The grid's columns share the panel's width: a tile asks for the same width
// whatever its line says and draws a longer line elided.
TEST(PanelDrawnCopies, ATileAsksTheSameWidthWhateverItsLineAndElidesALongOne)
{
    const QString longLine = QStringLiteral("Tessary Screenshot 2026-12-19 at 14.01.05.png");
    UI::ModuleTile tile({QStringLiteral("Recent Files"), QStringLiteral("tray.full"), QStringLiteral("Nothing new"), false,
                         std::nullopt});
    const QSize hint = tile.sizeHint();
    const QSize least = tile.minimumSizeHint();
    tile.setFields({QStringLiteral("Recent Files"), QStringLiteral("tray.full"), longLine, false, std::nullopt});
    EXPECT_EQ(tile.sizeHint(), hint);
    EXPECT_EQ(tile.minimumSizeHint(), least);
    EXPECT_LT(hint.width(), 156) << "half the panel's inner width";
    EXPECT_GE(hint.height(), 50);
    EXPECT_EQ(tile.accessibleName(), QStringLiteral("Recent Files"));
    EXPECT_EQ(tile.accessibleDescription(), longLine) << "read whole";

    const auto drawn = [](UI::ModuleTile& each) {
        each.resize(150, each.sizeHint().height());
        QImage image = transparentImage(each.size());
        each.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    QFont statusFont = tile.font();
    statusFont.setPixelSize(10);
    const int textWidth = 150 - 3 * UI::ModuleTile::padding - UI::ModuleTile::discSize;
    const QString elided = QFontMetrics(statusFont).elidedText(longLine, Qt::ElideRight, textWidth);
    ASSERT_NE(elided, longLine);
    UI::ModuleTile shortened({QStringLiteral("Recent Files"), QStringLiteral("tray.full"), elided, false, std::nullopt});
    EXPECT_EQ(drawn(tile), drawn(shortened));
}

TEST(PanelDrawnCopies, AMenuRowShowsItsNewTitleAtItsNewWidth)
{
    const QString trailing = QStringLiteral("⌘O");
    UI::PanelMenuRow row(QStringLiteral("Open Tessary"), trailing, nullptr);
    UI::PanelMenuRow fresh(QStringLiteral("Open System"), trailing, nullptr);
    row.resize(240, row.sizeHint().height());
    fresh.resize(row.size());
    shown(row);
    row.setText(QStringLiteral("Open System"));
    EXPECT_EQ(shown(row), shown(fresh));
    // Narrow enough that the title is cut short.
    row.resize(70, row.height());
    fresh.resize(row.size());
    EXPECT_EQ(shown(row), shown(fresh));
}

TEST(PanelDrawnCopies, ASliderShowsItsNewSymbol)
{
    UI::ControlCentreSlider slider(QStringLiteral("speaker.wave.2.fill"), QStringLiteral("Sound"), 26);
    slider.resize(200, 26);
    shown(slider);
    slider.setSymbol(QStringLiteral("speaker.slash.fill"));
    UI::ControlCentreSlider fresh(QStringLiteral("speaker.slash.fill"), QStringLiteral("Sound"), 26);
    fresh.resize(slider.size());
    EXPECT_EQ(shown(slider), shown(fresh));
}

TEST(PanelDrawnCopies, ASliderModuleShowsItsNewDetail)
{
    const QString symbol = QStringLiteral("speaker.wave.2.fill");
    UI::SliderModule module(QStringLiteral("Sound"), symbol, QStringLiteral("Speakers"));
    UI::SliderModule fresh(QStringLiteral("Sound"), symbol, QStringLiteral("Headphones"));
    module.resize(312, module.sizeHint().height());
    fresh.resize(module.size());
    shown(module);
    module.setDetail(QStringLiteral("Headphones"));
    EXPECT_EQ(shown(module), shown(fresh));
}
