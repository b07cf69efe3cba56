#include "Features/WaterReminder/UI/WaterCharacterArt.h"

#include "Features/WaterReminder/WaterCharacterPose.h"
#include "Features/WaterReminder/WaterCharacterRig.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <numbers>
#include <vector>

namespace Features::WaterReminder {

namespace {

using Pose = WaterCharacterPose;
using Rig = WaterCharacterRig;

struct WaterArtColours {
    QColor outline{20, 35, 90};
    QColor body{90, 176, 245};
    QColor bodyLight{154, 210, 255};
    QColor bodyDeep{58, 142, 224};
    QColor eye{16, 27, 74};
    QColor blush{255, 157, 176, int(0.85 * 255 + 0.5)};
    QColor tongue{240, 98, 122};
    QColor sparkle{255, 200, 61};
    QColor glassEdge{214, 236, 255};
    QColor water{124, 196, 255};
    QColor ground{143, 163, 200, int(0.38 * 255 + 0.5)};
    QColor white{255, 255, 255};
    QColor highlight{255, 255, 255, int(0.92 * 255 + 0.5)};
    QColor glassTint{234, 246, 255, int(0.82 * 255 + 0.5)};
    QColor surface{255, 255, 255, int(0.7 * 255 + 0.5)};
    QColor glint{255, 255, 255, int(0.85 * 255 + 0.5)};
    QGradientStops shading{{0, bodyLight}, {0.45, body}, {1, bodyDeep}};
};

// Made once, kept for the life of the process.
const WaterArtColours& waterColours()
{
    static const WaterArtColours colours;
    return colours;
}

constexpr std::array<std::array<double, 3>, 3> waterSparkles{{{12, 47, 7.5}, {22, 23, 5.2}, {81, 27, 7}}};
constexpr std::array<double, 3> waterAttentionAngles{-2.4, -2.9, -3.4};
constexpr std::array<std::array<double, 3>, 2> waterSplashDrops{{{16, 30, 2.5}, {9, 40, 1.9}}};

QPen waterPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void waterStrokeLine(QPainter& painter, const Rig::Arm& arm, const QColor& colour, double width)
{
    painter.setPen(waterPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    const QPointF points[] = {arm.start, arm.joint, arm.end};
    painter.drawPolyline(points, 3);
}

void waterDisc(QPainter& painter, QPointF centre, double radius, const QColor& fill, const QColor& stroke, double width)
{
    painter.setPen(waterPen(stroke, width));
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
}

void waterHand(QPainter& painter, QPointF at, std::optional<QPointF> thumb)
{
    const WaterArtColours& c = waterColours();
    if (thumb)
        waterDisc(painter, at + *thumb, 2, c.body, c.outline, 1.6);
    waterDisc(painter, at, 4.2, c.body, c.outline, 1.8);
}

void waterArm(QPainter& painter, const Rig::Arm& arm)
{
    waterStrokeLine(painter, arm, waterColours().outline, 11);
    waterStrokeLine(painter, arm, waterColours().body, 6.6);
}

void waterLeg(QPainter& painter, const Rig::Arm& leg, const QColor& colour)
{
    const WaterArtColours& c = waterColours();
    const QRectF foot(leg.end.x() - 4.6, leg.end.y() - 3.6, 12.5, 7.1);
    painter.setPen(waterPen(c.outline, 4.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(foot);
    waterStrokeLine(painter, leg, c.outline, 12.4);
    waterStrokeLine(painter, leg, colour, 8.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(foot);
}

QPainterPath waterDropPath(QPointF tip)
{
    QPainterPath path(tip);
    path.cubicTo(tip + QPointF(5, 22), QPointF(27, -57), QPointF(27, -27));
    path.cubicTo(QPointF(27, -12.0879), QPointF(14.9121, 0), QPointF(0, 0));
    path.cubicTo(QPointF(-14.9121, 0), QPointF(-27, -12.0879), QPointF(-27, -27));
    path.cubicTo(QPointF(-27, -57), tip + QPointF(-2, 22), tip);
    path.closeSubpath();
    return path;
}

void waterBody(QPainter& painter, const Rig& rig)
{
    const WaterArtColours& c = waterColours();
    const QPainterPath drop = rig.bodyTransform.map(waterDropPath(rig.tip));
    painter.save();
    painter.setClipPath(drop, Qt::IntersectClip);
    QLinearGradient shading(rig.bodyTransform.map(QPointF(-20, -74)), rig.bodyTransform.map(QPointF(22, -4)));
    shading.setStops(c.shading);
    shading.setSpread(QGradient::PadSpread);
    painter.fillRect(drop.boundingRect().adjusted(-2, -2, 2, 2), shading);
    painter.setTransform(rig.bodyTransform, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.highlight);
    painter.save();
    painter.translate(-13.5, -47);
    painter.rotate(0.5 * 180.0 / std::numbers::pi);
    painter.drawEllipse(QPointF(0, 0), 2.6, 5.2);
    painter.restore();
    painter.drawEllipse(QPointF(-18.5, -36.5), 1.8, 1.8);
    painter.drawEllipse(QPointF(-8.3, -57.9), 1.3, 1.3);
    painter.restore();
    painter.setPen(waterPen(c.outline, 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(drop);
}

void waterFace(QPainter& painter, const Rig& rig, const Pose& pose)
{
    const WaterArtColours& c = waterColours();
    const double f = rig.faceShift;
    painter.save();
    painter.setTransform(rig.bodyTransform, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.blush);
    painter.drawEllipse(QPointF(f - 16.5, -21.8), 4.4, 2.7);
    painter.drawEllipse(QPointF(f + 16.5, -21.8), 4.4, 2.7);
    for (double x : {f - 9, f + 9}) {
        if (pose.eyes == Pose::Eyes::arcs) {
            QPainterPath arc(QPointF(x - 3.8, -28.8));
            arc.quadTo(QPointF(x, -36), QPointF(x + 3.8, -28.8));
            painter.setPen(waterPen(c.eye, 2.3));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(arc);
            continue;
        }
        const double height = WaterCharacterArt::eyeHeight(pose.blink);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.eye);
        painter.drawEllipse(QPointF(x, -31), 3.4, height / 2);
        if (height / 10 > 0.5) {
            painter.setBrush(c.white);
            painter.drawEllipse(QPointF(x - 1.05, -33.45), 1.35, 1.35);
            painter.drawEllipse(QPointF(x + 1.35, -29.15), 0.65, 0.65);
        }
    }
    if (pose.reach > 0.6) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.eye);
        painter.drawEllipse(QPointF(f, -18), 2, 2.2);
    } else {
        const double m = Pose::clamp(pose.mouthOpen);
        const double h = 3.6 + 1.6 * m;
        QPainterPath mouth(QPointF(f - h, -20.6));
        mouth.quadTo(QPointF(f, -19), QPointF(f + h, -20.6));
        mouth.cubicTo(QPointF(f + h - 0.4, 7.5 * m - 17.6), QPointF(f - h + 0.4, 7.5 * m - 17.6), QPointF(f - h, -20.6));
        mouth.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.eye);
        painter.drawPath(mouth);
        if (m > 0.25) {
            const double t = 5.6 * m + 2.2;
            painter.save();
            painter.setClipPath(mouth, Qt::IntersectClip);
            painter.setBrush(c.tongue);
            painter.drawEllipse(QRectF(f - 0.72 * h, 0.52 * t - 20.6, 1.44 * h, t));
            painter.restore();
        }
        painter.setPen(waterPen(c.eye, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mouth);
    }
    painter.restore();
}

void waterGlass(QPainter& painter, const Rig& rig, double level)
{
    const WaterArtColours& c = waterColours();
    painter.save();
    painter.translate(rig.glassCentre);
    painter.rotate(rig.glassAngle * 180.0 / std::numbers::pi);
    const QPointF corners[] = {{-7, -9.5}, {7, -9.5}, {5.4, 9.5}, {-5.4, 9.5}};
    QPainterPath glass;
    glass.addPolygon(QPolygonF(std::begin(corners), std::end(corners)));
    glass.closeSubpath();
    painter.setPen(waterPen(c.outline, 3.4));
    painter.setBrush(c.glassTint);
    painter.drawPath(glass);
    if (const std::optional<double> surface = WaterCharacterArt::waterSurface(rig.glassAngle, level)) {
        painter.save();
        painter.setClipPath(glass, Qt::IntersectClip);
        painter.rotate(-rig.glassAngle * 180.0 / std::numbers::pi);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(-40, *surface, 80, 80), c.water);
        painter.fillRect(QRectF(-40, *surface, 80, 1.1), c.surface);
        painter.restore();
    }
    painter.setPen(waterPen(c.glassEdge, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glass);
    painter.setPen(waterPen(c.glint, 1.2));
    painter.drawLine(QPointF(3.4, -6), QPointF(2.9, 5.5));
    painter.setPen(waterPen(c.white, 1.6));
    painter.drawLine(QPointF(-7, -9.5), QPointF(7, -9.5));
    painter.restore();
}

void waterSplash(QPainter& painter, const Rig& rig, double p)
{
    const WaterArtColours& c = waterColours();
    if (!(p > 0.02 && p < 0.98))
        return;
    const QPointF origin = rig.glassCentre + QPointF(9, -6);
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(4 * p, 1.0) * std::min(3.5 * (1 - p), 1.0));
    for (int i = 0; i < int(waterSplashDrops.size()); ++i) {
        const double r = waterSplashDrops[i][2];
        const QPointF centre = origin + *WaterCharacterArt::splashDrop(i, p);
        QPainterPath drop(QPointF(centre.x(), centre.y() - 1.5 * r));
        drop.cubicTo(QPointF(centre.x() + 0.4 * r, centre.y() - 0.5 * r), QPointF(centre.x() + 1.3 * r, centre.y() + r),
                     QPointF(centre.x(), centre.y() + r));
        drop.cubicTo(QPointF(centre.x() - 1.3 * r, centre.y() + r), QPointF(centre.x() - 0.4 * r, centre.y() - 0.5 * r),
                     QPointF(centre.x(), centre.y() - 1.5 * r));
        drop.closeSubpath();
        painter.setPen(waterPen(c.outline, 1.3));
        painter.setBrush(c.water);
        painter.drawPath(drop);
    }
    painter.restore();
}

void waterAttention(QPainter& painter, const Rig& rig, double a)
{
    const WaterArtColours& c = waterColours();
    if (!(a > 0.02))
        return;
    const QPointF centre = rig.tipPoint + QPointF(-3, 13);
    const double inner = 8 + 2 * a;
    const double outer = inner + 6.5 * a;
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(1.5 * a, 1.0));
    for (const QColor& colour : {c.outline, c.sparkle}) {
        painter.setPen(waterPen(colour, colour == c.outline ? 4.6 : 2.4));
        for (double angle : waterAttentionAngles) {
            const QPointF direction(std::cos(angle), std::sin(angle));
            painter.drawLine(centre + inner * direction, centre + outer * direction);
        }
    }
    painter.restore();
}

void waterSparklesOf(QPainter& painter, double a)
{
    const WaterArtColours& c = waterColours();
    if (!(a > 0.02))
        return;
    for (const auto& [x, y, s] : waterSparkles) {
        const double R = s * a;
        const double r = 0.7071 * 0.3 * R;
        const QPointF points[] = {{x, y - R}, {x + r, y - r}, {x + R, y}, {x + r, y + r},
                                  {x, y + R}, {x - r, y + r}, {x - R, y}, {x - r, y - r}};
        QPainterPath star;
        star.addPolygon(QPolygonF(std::begin(points), std::end(points)));
        star.closeSubpath();
        painter.setPen(waterPen(c.outline, 1.3));
        painter.setBrush(c.sparkle);
        painter.drawPath(star);
    }
}

// Everything inside the two layers, in figure space.
void waterFigure(QPainter& painter, const Pose& pose, const Rig& rig)
{
    const WaterArtColours& c = waterColours();
    waterLeg(painter, rig.leftLeg, c.bodyDeep);
    waterLeg(painter, rig.rightLeg, c.body);
    waterBody(painter, rig);
    waterFace(painter, rig, pose);
    waterArm(painter, rig.freeArm);
    if (pose.reach <= 0.5)
        waterHand(painter, rig.freeArm.end, std::nullopt);
    waterArm(painter, rig.glassArm);
    waterGlass(painter, rig, pose.waterLevel);
    waterHand(painter, rig.glassArm.end, QPointF(1.6, -3.4));
    if (pose.reach > 0.5)
        waterHand(painter, rig.freeArm.end, QPointF(2.4, -2.8));
    waterSplash(painter, rig, pose.splash);
    waterAttention(painter, rig, pose.attention);
    waterSparklesOf(painter, pose.sparkle);
}

// Three passes of a box blur over an alpha plane, about a Gaussian of
// `sigma` pixels. Rows are summed along, columns with one running sum per
// column, so every pass reads memory in order.
void waterBlurAlpha(std::vector<uint8_t>& alpha, int width, int height, double sigma)
{
    const int radius = std::max(0, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    if (radius == 0 || width == 0 || height == 0)
        return;
    const uint32_t reciprocal = (1u << 16) / uint32_t(2 * radius + 1);
    std::vector<uint8_t> scratch(alpha.size());
    std::vector<uint32_t> columns(static_cast<size_t>(width));
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = alpha.data() + size_t(y) * size_t(width);
            uint8_t* out = scratch.data() + size_t(y) * size_t(width);
            uint32_t sum = uint32_t(radius + 1) * in[0];
            for (int i = 1; i <= radius; ++i)
                sum += in[std::min(i, width - 1)];
            for (int x = 0; x < width; ++x) {
                out[x] = uint8_t((sum * reciprocal) >> 16);
                sum += in[std::min(x + radius + 1, width - 1)];
                sum -= in[std::max(x - radius, 0)];
            }
        }
        const auto row = [&](int y) { return scratch.data() + size_t(std::clamp(y, 0, height - 1)) * size_t(width); };
        std::fill(columns.begin(), columns.end(), 0u);
        for (int i = -radius; i <= radius; ++i) {
            const uint8_t* in = row(i);
            for (int x = 0; x < width; ++x)
                columns[size_t(x)] += in[x];
        }
        for (int y = 0; y < height; ++y) {
            uint8_t* out = alpha.data() + size_t(y) * size_t(width);
            const uint8_t* entering = row(y + radius + 1);
            const uint8_t* leaving = row(y - radius);
            for (int x = 0; x < width; ++x) {
                out[x] = uint8_t((columns[size_t(x)] * reciprocal) >> 16);
                columns[size_t(x)] += uint32_t(entering[x]) - uint32_t(leaving[x]);
            }
        }
    }
}

// A layer's soft copy beneath it: its alpha blurred and filled with
// `colour`. Above one pixel a point it is worked out a point a pixel (the
// blur hides the difference) and drawn scaled back up.
QImage waterShadowOf(const QImage& layer, double sigma, const QColor& colour)
{
    const int step = std::max(1, int(layer.devicePixelRatio()));
    const int width = layer.width() / step;
    const int height = layer.height() / step;
    std::vector<uint8_t> alpha(size_t(width) * size_t(height));
    std::vector<uint32_t> sums(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < step; ++dy) {
            const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y * step + dy));
            for (int x = 0; x < width; ++x)
                for (int dx = 0; dx < step; ++dx)
                    sums[size_t(x)] += uint32_t(qAlpha(line[x * step + dx]));
        }
        uint8_t* out = alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = uint8_t(sums[size_t(x)] / uint32_t(step * step));
    }
    sigma /= step;
    waterBlurAlpha(alpha, width, height, sigma);
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(layer.devicePixelRatio() / step);
    // One premultiplied pixel for each blurred alpha.
    std::array<QRgb, 256> pixels{};
    const int strength = colour.alpha();
    for (int level = 0; level < 256; ++level) {
        const int a = level * strength / 255;
        pixels[size_t(level)] = qRgba(colour.red() * a / 255, colour.green() * a / 255, colour.blue() * a / 255, a);
    }
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const uint8_t* in = alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            line[x] = pixels[in[x]];
    }
    return shadow;
}

// A clear layer of `bounds` at `ratio`, painted by `paint` in the view's
// coordinates; null when it has no pixels.
QImage waterLayer(const QRectF& bounds, qreal ratio, const std::function<void(QPainter&)>& paint)
{
    const QSize pixels = (bounds.size() * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter inner(&layer);
        inner.setRenderHint(QPainter::Antialiasing);
        inner.translate(-bounds.topLeft());
        paint(inner);
    }
    return layer;
}

} // namespace

QRectF WaterCharacterArt::figureBox(const QRectF& bounds)
{
    return {bounds.center().x() - boxWidth / 2, bounds.bottom() - boxHeight, boxWidth, boxHeight};
}

QRectF WaterCharacterArt::bubbleRect(const QRectF& bounds)
{
    const QRectF box = figureBox(bounds);
    return {box.center().x() - 66, box.top() + 10 - 40, 132, 40};
}

QRectF WaterCharacterArt::bubbleBody(const QRectF& bounds)
{
    return bubbleRect(bounds).adjusted(2, 3, -2, -7);
}

QPointF WaterCharacterArt::bubbleTailTip(const QRectF& bounds)
{
    return {figureBox(bounds).center().x() + 10, bubbleRect(bounds).bottom()};
}

std::optional<double> WaterCharacterArt::waterSurface(double angle, double level)
{
    if (!(level > 0.01))
        return std::nullopt;
    const QPointF corners[] = {{-7, -9.5}, {7, -9.5}, {5.4, 9.5}, {-5.4, 9.5}};
    double least = 0;
    double greatest = 0;
    for (int i = 0; i < 4; ++i) {
        const double height = corners[i].x() * std::sin(angle) + corners[i].y() * std::cos(angle);
        least = i == 0 ? height : std::min(least, height);
        greatest = i == 0 ? height : std::max(greatest, height);
    }
    return greatest - std::min(level, 1.0) * (greatest - least);
}

std::optional<QPointF> WaterCharacterArt::splashDrop(int index, double p)
{
    if (index < 0 || index >= int(waterSplashDrops.size()) || !(p > 0.02 && p < 0.98))
        return std::nullopt;
    const auto& [u, v, r] = waterSplashDrops[size_t(index)];
    return QPointF(u * p, -v * p + 30 * p * p);
}

double WaterCharacterArt::eyeHeight(double blink)
{
    return 10 * std::max(1 - blink, 0.14);
}

void WaterCharacterArt::draw(QPainter& painter, const WaterCharacterPose& pose, const QRectF& box, const QRectF& bounds,
                             qreal ratio)
{
    if (!(pose.opacity > 0.001))
        return;
    const WaterArtColours& c = waterColours();
    const Rig rig(pose);
    const double k = box.height() / 124.0;
    QTransform figure;
    figure.translate(box.center().x() - 50 * k, box.top());
    figure.scale(k, k);

    painter.save();
    painter.setOpacity(painter.opacity() * pose.opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(figure, true);
    const double w = 46 * std::max(1 - pose.hop / 28, 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.ground);
    painter.drawEllipse(QRectF(50 - w / 2, 115.5, w, 6));
    painter.restore();

    // The two layers: the figure, a white halo under it, a shadow under both.
    const QImage layer = waterLayer(bounds, ratio, [&](QPainter& inner) {
        inner.setTransform(figure, true);
        waterFigure(inner, pose, rig);
    });
    if (layer.isNull())
        return;
    QImage haloed(layer.size(), QImage::Format_ARGB32_Premultiplied);
    haloed.setDevicePixelRatio(ratio);
    haloed.fill(Qt::transparent);
    {
        QPainter over(&haloed);
        over.setRenderHint(QPainter::SmoothPixmapTransform);
        over.drawImage(QRectF(QPointF(0, 0), bounds.size()),
                       waterShadowOf(layer, 2.5 / 2 * ratio, QColor(255, 255, 255, int(0.85 * 255 + 0.5))));
        over.drawImage(QPointF(0, 0), layer);
    }
    const QImage shadow = waterShadowOf(haloed, 5.0 / 2 * ratio, QColor(0, 0, 0, int(0.3 * 255 + 0.5)));
    painter.save();
    painter.setOpacity(painter.opacity() * pose.opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(bounds.topLeft() + QPointF(0, 1.5), bounds.size()), shadow);
    painter.drawImage(bounds.topLeft(), haloed);
    painter.restore();
}

void WaterCharacterArt::drawScene(QPainter& painter, const WaterCharacterPose& pose, const QRectF& bounds, qreal ratio)
{
    draw(painter, pose, figureBox(bounds), bounds, ratio);
    const double alpha = pose.bubble * pose.opacity;
    if (!(alpha > 0.01))
        return;
    const WaterArtColours& c = waterColours();
    const QRectF body = bubbleBody(bounds);
    const QPointF tail = bubbleTailTip(bounds);
    QPainterPath bubble;
    bubble.addRoundedRect(body, 11, 11);
    QPainterPath tailPath(QPointF(tail.x() - 6, body.bottom() - 0.5));
    tailPath.lineTo(tail);
    tailPath.lineTo(QPointF(tail.x() + 6, body.bottom() - 0.5));
    tailPath.closeSubpath();
    bubble = bubble.united(tailPath);

    const QImage layer = waterLayer(bounds, ratio, [&](QPainter& inner) {
        inner.setPen(waterPen(c.outline, 3));
        inner.setBrush(Qt::NoBrush);
        inner.drawPath(bubble);
        inner.setPen(Qt::NoPen);
        inner.setBrush(c.white);
        inner.drawPath(bubble);
        QFont font;
        font.setPixelSize(13);
        font.setWeight(QFont::DemiBold);
        inner.setFont(font);
        inner.setPen(c.outline);
        inner.drawText(body, Qt::AlignCenter, QStringLiteral("Time for water"));
    });
    if (layer.isNull())
        return;
    const QImage shadow = waterShadowOf(layer, 4.0 / 2 * ratio, QColor(0, 0, 0, int(0.3 * 255 + 0.5)));
    painter.save();
    painter.setOpacity(painter.opacity() * alpha);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(bounds.topLeft() + QPointF(0, 1), bounds.size()), shadow);
    painter.drawImage(bounds.topLeft(), layer);
    painter.restore();
}

QImage WaterCharacterArt::render(const WaterCharacterPose& pose, const QSizeF& size, qreal ratio)
{
    QImage frame((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    drawScene(painter, pose, QRectF(QPointF(0, 0), size), ratio);
    return frame;
}

} // namespace Features::WaterReminder
