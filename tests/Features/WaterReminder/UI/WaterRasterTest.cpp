#include "Features/WaterReminder/UI/WaterRaster.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

using namespace Features::WaterReminder;

namespace {

QPen waterRasterTestPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The largest difference of any channel of any pixel.
int waterRasterTestWorst(const QImage& a, const QImage& b, QPoint* where)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (off > worst) {
                worst = off;
                *where = QPoint(x, y);
            }
        }
    }
    return worst;
}

// How far `b` is from `a`: the worst channel, the mean difference over all
// channels and the share of pixels more than 3/255 off.
struct WaterRasterTestDifference {
    int worst = 0;
    QPoint where;
    double mean = 0;
    double overThree = 0;

    std::string text() const
    {
        return "worst channel " + std::to_string(worst) + "/255 at " + std::to_string(where.x()) + ","
               + std::to_string(where.y()) + ", mean difference " + std::to_string(mean) + "/255, "
               + std::to_string(100 * overThree) + " % of pixels over 3/255";
    }
};

WaterRasterTestDifference waterRasterTestDifference(const QImage& a, const QImage& b)
{
    WaterRasterTestDifference d;
    double total = 0;
    qint64 over = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channels[] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
            total += channels[0] + channels[1] + channels[2] + channels[3];
            over += std::max({channels[0], channels[1], channels[2], channels[3]}) > 3 ? 1 : 0;
        }
    }
    const double pixels = double(a.width()) * a.height();
    d.mean = total / (4 * pixels);
    d.overThree = double(over) / pixels;
    d.worst = waterRasterTestWorst(a, b, &d.where);
    return d;
}

} // namespace

// Each shape drawn by Qt's antialiased painter and by the raster over the
// same background: no channel more than 32/255 off, a mean difference of at
// most 0.5/255 and at most 0.5 % of pixels more than 3/255 off. The raster
// flattens curves more coarsely than Qt, which moves edges by a fraction of
// a pixel; a wrong winding, a cut edge, a dropped clip or a wrongly rounded
// colour shows as far more.
TEST(WaterRaster, DrawsAsQtsAntialiasedPainter)
{
    const QColor ink(20, 35, 90);
    const QColor blush(255, 157, 176, 217);
    const QColor sky(90, 176, 245);
    QPainterPath drop(QPointF(30, 60));
    drop.cubicTo(QPointF(35, 82), QPointF(57, 3), QPointF(57, 33));
    drop.cubicTo(QPointF(57, 48), QPointF(45, 60), QPointF(30, 60));
    drop.closeSubpath();
    QPainterPath mouth(QPointF(20, 30));
    mouth.quadTo(QPointF(28, 33), QPointF(36, 30));
    mouth.cubicTo(QPointF(35, 44), QPointF(21, 44), QPointF(20, 30));
    mouth.closeSubpath();
    const QPointF arm[] = {{12, 70}, {30, 52}, {44, 75}};
    const QPointF water[] = {{10, 10}, {40, 14}, {34, 40}, {12, 36}};
    QPainterPath star;
    star.addPolygon(QPolygonF({QPointF(50, 5), QPointF(53, 12), QPointF(60, 15), QPointF(53, 18), QPointF(50, 25),
                               QPointF(47, 18), QPointF(40, 15), QPointF(47, 12)}));
    star.closeSubpath();
    struct Case {
        const char* name;
        QTransform transform;
        std::function<void(QPainter&)> qt;
        std::function<void(WaterRaster&)> ours;
    };
    QTransform turned = QTransform::fromScale(2.1, 2.1);
    turned.translate(10, -4);
    turned.rotate(23);
    QTransform squashed = QTransform::fromScale(2, 2);
    squashed.translate(3, 2);
    squashed.scale(1.12, 0.88);
    const QTransform beyond = QTransform::fromTranslate(-40, 20) * QTransform::fromScale(2, 2);
    const std::vector<Case> cases{
        {"filled and outlined drop", QTransform::fromScale(2.1, 2.1),
         [&](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(sky);
             p.drawPath(drop);
             p.setPen(waterRasterTestPen(ink, 2.2));
             p.setBrush(Qt::NoBrush);
             p.drawPath(drop);
         },
         [&](WaterRaster& r) {
             r.fill(drop, sky);
             r.stroke(drop, ink, 2.2);
         }},
        {"disc with an outline, turned", turned,
         [&](QPainter& p) {
             p.setPen(waterRasterTestPen(ink, 1.8));
             p.setBrush(sky);
             p.drawEllipse(QPointF(30, 30), 4.2, 4.2);
         },
         [&](WaterRaster& r) {
             r.fillEllipse(QPointF(30, 30), 4.2, 4.2, sky);
             r.strokeEllipse(QRectF(25.8, 25.8, 8.4, 8.4), ink, 1.8);
         }},
        {"translucent ellipses, squashed", squashed,
         [&](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(blush);
             p.drawEllipse(QPointF(20, 20), 4.4, 2.7);
             p.drawEllipse(QPointF(22, 21), 4.4, 2.7);
         },
         [&](WaterRaster& r) {
             r.fillEllipse(QPointF(20, 20), 4.4, 2.7, blush);
             r.fillEllipse(QPointF(22, 21), 4.4, 2.7, blush);
         }},
        {"arm: two round strokes of a bent line", QTransform::fromScale(2.1, 2.1),
         [&](QPainter& p) {
             p.setPen(waterRasterTestPen(ink, 11));
             p.drawPolyline(arm, 3);
             p.setPen(waterRasterTestPen(sky, 6.6));
             p.drawPolyline(arm, 3);
         },
         [&](WaterRaster& r) {
             r.strokePolyline(arm, 3, ink, 11);
             r.strokePolyline(arm, 3, sky, 6.6);
         }},
        {"polygon, star and a line at part opacity", turned,
         [&](QPainter& p) {
             p.setOpacity(0.6);
             p.setPen(Qt::NoPen);
             p.setBrush(sky);
             p.drawPolygon(water, 4);
             p.setPen(waterRasterTestPen(ink, 1.3));
             p.setBrush(blush);
             p.drawPath(star);
             p.setPen(waterRasterTestPen(ink, 4.6));
             p.drawLine(QPointF(5, 50), QPointF(25, 44));
         },
         [&](WaterRaster& r) {
             r.opacity = 0.6;
             r.fill(water, 4, sky);
             r.fill(star, blush);
             r.stroke(star, ink, 1.3);
             r.strokeLine(QPointF(5, 50), QPointF(25, 44), ink, 4.6);
         }},
        {"tongue clipped to the mouth", squashed,
         [&](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(ink);
             p.drawPath(mouth);
             p.setClipPath(mouth);
             p.setBrush(blush);
             p.drawEllipse(QRectF(22, 33, 12, 8));
         },
         [&](WaterRaster& r) {
             r.fill(mouth, ink);
             r.setClip(mouth);
             r.fillEllipse(QRectF(22, 33, 12, 8), blush);
             r.clearClip();
         }},
        {"shapes running off the image's edges", beyond,
         [&](QPainter& p) {
             p.setPen(waterRasterTestPen(ink, 11));
             p.drawPolyline(arm, 3);
             p.setPen(Qt::NoPen);
             p.setBrush(sky);
             p.drawPath(drop);
         },
         [&](WaterRaster& r) {
             r.strokePolyline(arm, 3, ink, 11);
             r.fill(drop, sky);
         }},
    };
    for (const Case& c : cases) {
        QImage qt(120, 150, QImage::Format_ARGB32_Premultiplied);
        qt.fill(QColor(200, 120, 40, 90));
        QImage ours = qt.copy();
        const QImage background = qt.copy();
        {
            QPainter painter(&qt);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(c.transform);
            c.qt(painter);
        }
        WaterRaster raster(ours);
        raster.transform = c.transform;
        c.ours(raster);
        const WaterRasterTestDifference off = waterRasterTestDifference(qt, ours);
        EXPECT_LE(off.worst, 32) << c.name << ": " << off.text();
        EXPECT_LE(off.mean, 0.5) << c.name << ": " << off.text();
        EXPECT_LE(off.overThree, 0.005) << c.name << ": " << off.text();
        QPoint where;
        EXPECT_GT(waterRasterTestWorst(background, ours, &where), 40) << c.name << ": nothing drawn";
    }
}
