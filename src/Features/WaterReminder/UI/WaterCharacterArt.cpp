#include "Features/WaterReminder/UI/WaterCharacterArt.h"

#include "Features/WaterReminder/UI/WaterRaster.h"

#include "Features/WaterReminder/WaterCharacterPose.h"
#include "Features/WaterReminder/WaterCharacterRig.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

namespace Features::WaterReminder {

namespace {

// The loops over pixels below are built twice, the wider vector
// instructions chosen at load time where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define WATER_VECTOR [[gnu::target_clones("avx2", "default")]]
#else
#define WATER_VECTOR
#endif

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

void waterStrokeLine(WaterRaster& raster, const Rig::Arm& arm, const QColor& colour, double width)
{
    const QPointF points[] = {arm.start, arm.joint, arm.end};
    raster.strokePolyline(points, 3, colour, width);
}

void waterDisc(WaterRaster& raster, QPointF centre, double radius, const QColor& fill, const QColor& stroke, double width)
{
    const QRectF rect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    raster.fillEllipse(rect, fill);
    raster.strokeEllipse(rect, stroke, width);
}

void waterHand(WaterRaster& raster, QPointF at, std::optional<QPointF> thumb)
{
    const WaterArtColours& c = waterColours();
    if (thumb)
        waterDisc(raster, at + *thumb, 2, c.body, c.outline, 1.6);
    waterDisc(raster, at, 4.2, c.body, c.outline, 1.8);
}

void waterArm(WaterRaster& raster, const Rig::Arm& arm)
{
    waterStrokeLine(raster, arm, waterColours().outline, 11);
    waterStrokeLine(raster, arm, waterColours().body, 6.6);
}

void waterLeg(WaterRaster& raster, const Rig::Arm& leg, const QColor& colour)
{
    const WaterArtColours& c = waterColours();
    const QRectF foot(leg.end.x() - 4.6, leg.end.y() - 3.6, 12.5, 7.1);
    raster.strokeEllipse(foot, c.outline, 4.4);
    waterStrokeLine(raster, leg, c.outline, 12.4);
    waterStrokeLine(raster, leg, colour, 8.0);
    raster.fillEllipse(foot, colour);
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

// The body's shading at 1024 steps, as Qt's gradients sample their stops.
const std::array<QRgb, 1024>& waterShadingSteps()
{
    static const std::array<QRgb, 1024> steps = [] {
        const QGradientStops& stops = waterColours().shading;
        std::array<QRgb, 1024> made{};
        for (size_t i = 0; i < made.size(); ++i) {
            const double t = double(i) / double(made.size() - 1);
            size_t upper = 1;
            while (upper + 1 < size_t(stops.size()) && stops.at(upper).first < t)
                ++upper;
            const auto& [from, low] = stops.at(upper - 1);
            const auto& [to, high] = stops.at(upper);
            const double share = std::clamp((t - from) / (to - from), 0.0, 1.0);
            const auto mix = [&](int a, int b) { return int(std::lround(a + (b - a) * share)); };
            made[i] = qRgb(mix(low.red(), high.red()), mix(low.green(), high.green()), mix(low.blue(), high.blue()));
        }
        return made;
    }();
    return steps;
}

// The body's shading as the drop is filled: the linear gradient from
// `start` to `end` (in coordinates that `toDevice` maps to the image's
// pixels), padded at both ends, given to the drop's wholly covered pixels.
// Its partly covered edge lies under the outline.
struct WaterShading {
    QTransform toUser;
    QPointF start;
    QPointF along;
    double length = 0;

    WaterShading(const QTransform& toDevice, QPointF from, QPointF to)
        : toUser(toDevice.inverted())
        , start(from)
        , along(to - from)
        , length(QPointF::dotProduct(along, along))
    {
    }

    // t is affine in the pixel: its value at a pixel's middle.
    double t(double x, double y) const
    {
        return QPointF::dotProduct(toUser.map(QPointF(x, y)) - start, along) / length;
    }

    void run(QRgb* out, int x, int y, int count) const
    {
        const std::array<QRgb, 1024>& steps = waterShadingSteps();
        const double across = t(1.5, 0.5) - t(0.5, 0.5);
        double at = t(x + 0.5, y + 0.5);
        for (int i = 0; i < count; ++i, at += across)
            out[i] = steps[size_t(std::clamp(int(at * 1023 + 0.5), 0, 1023))];
    }
};

void waterBody(WaterRaster& raster, QImage& image, const Rig& rig)
{
    const WaterArtColours& c = waterColours();
    const QPainterPath drop = rig.bodyTransform.map(waterDropPath(rig.tip));
    const QPointF shadingStart = rig.bodyTransform.map(QPointF(-20, -74));
    const QPointF shadingEnd = rig.bodyTransform.map(QPointF(22, -4));
    const QTransform toDevice = raster.transform;
    // The outline drawn over the drop's edge, in pixels: where it covers the
    // edge's partly filled pixels whole, a plain fill shaded here stands for
    // a gradient fill, which costs several times as much.
    const double outlineWidth = 2.2 * std::sqrt(std::abs(toDevice.determinant()));
    if (outlineWidth >= 3 && shadingStart != shadingEnd) {
        const WaterShading shading(toDevice, shadingStart, shadingEnd);
        raster.fill(drop, c.body, [&](QRgb* out, int x, int y, int count) { shading.run(out, x, y, count); });
    } else {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The painter works in points where the image has a pixel ratio.
        const qreal scale = image.devicePixelRatio();
        painter.setTransform(toDevice * QTransform::fromScale(1 / scale, 1 / scale));
        painter.setOpacity(raster.opacity);
        QLinearGradient shading(shadingStart, shadingEnd);
        shading.setStops(c.shading);
        shading.setSpread(QGradient::PadSpread);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shading);
        painter.drawPath(drop);
    }
    const QTransform base = raster.transform;
    raster.transform = rig.bodyTransform * base;
    QTransform tilted = raster.transform;
    tilted.translate(-13.5, -47);
    tilted.rotate(0.5 * 180.0 / std::numbers::pi);
    std::swap(raster.transform, tilted);
    raster.fillEllipse(QPointF(0, 0), 2.6, 5.2, c.highlight);
    std::swap(raster.transform, tilted);
    raster.fillEllipse(QPointF(-18.5, -36.5), 1.8, 1.8, c.highlight);
    raster.fillEllipse(QPointF(-8.3, -57.9), 1.3, 1.3, c.highlight);
    raster.transform = base;
    raster.stroke(drop, c.outline, 2.2);
}

void waterFace(WaterRaster& raster, const Rig& rig, const Pose& pose)
{
    const WaterArtColours& c = waterColours();
    const double f = rig.faceShift;
    const QTransform base = raster.transform;
    raster.transform = rig.bodyTransform * base;
    raster.fillEllipse(QPointF(f - 16.5, -21.8), 4.4, 2.7, c.blush);
    raster.fillEllipse(QPointF(f + 16.5, -21.8), 4.4, 2.7, c.blush);
    for (double x : {f - 9, f + 9}) {
        if (pose.eyes == Pose::Eyes::arcs) {
            QPainterPath arc(QPointF(x - 3.8, -28.8));
            arc.quadTo(QPointF(x, -36), QPointF(x + 3.8, -28.8));
            raster.stroke(arc, c.eye, 2.3);
            continue;
        }
        const double height = WaterCharacterArt::eyeHeight(pose.blink);
        raster.fillEllipse(QPointF(x, -31), 3.4, height / 2, c.eye);
        if (height / 10 > 0.5) {
            raster.fillEllipse(QPointF(x - 1.05, -33.45), 1.35, 1.35, c.white);
            raster.fillEllipse(QPointF(x + 1.35, -29.15), 0.65, 0.65, c.white);
        }
    }
    if (pose.reach > 0.6) {
        raster.fillEllipse(QPointF(f, -18), 2, 2.2, c.eye);
    } else {
        const double m = Pose::clamp(pose.mouthOpen);
        const double h = 3.6 + 1.6 * m;
        QPainterPath mouth(QPointF(f - h, -20.6));
        mouth.quadTo(QPointF(f, -19), QPointF(f + h, -20.6));
        mouth.cubicTo(QPointF(f + h - 0.4, 7.5 * m - 17.6), QPointF(f - h + 0.4, 7.5 * m - 17.6), QPointF(f - h, -20.6));
        mouth.closeSubpath();
        raster.fill(mouth, c.eye);
        if (m > 0.25) {
            const double t = 5.6 * m + 2.2;
            raster.setClip(mouth);
            raster.fillEllipse(QRectF(f - 0.72 * h, 0.52 * t - 20.6, 1.44 * h, t), c.tongue);
            raster.clearClip();
        }
        raster.stroke(mouth, c.eye, 1.5);
    }
    raster.transform = base;
}

// The part of convex `polygon` (in the glass's frame, tilted by `angle`)
// whose upright height x sin + y cos is at least `height`, or at most it.
QPolygonF waterCutAt(const QPolygonF& polygon, double angle, double height, bool below)
{
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    const auto side = [&](QPointF p) {
        const double h = p.x() * sine + p.y() * cosine - height;
        return below ? h : -h;
    };
    QPolygonF cut;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF from = polygon.at(i);
        const QPointF to = polygon.at((i + 1) % polygon.size());
        const double a = side(from);
        const double b = side(to);
        if (a >= 0)
            cut.append(from);
        if ((a >= 0) != (b >= 0))
            cut.append(from + (to - from) * (a / (a - b)));
    }
    return cut;
}

void waterGlass(WaterRaster& raster, const Rig& rig, double level)
{
    const WaterArtColours& c = waterColours();
    const QTransform base = raster.transform;
    raster.transform.translate(rig.glassCentre.x(), rig.glassCentre.y());
    raster.transform.rotate(rig.glassAngle * 180.0 / std::numbers::pi);
    const QPointF corners[] = {{-7, -9.5}, {7, -9.5}, {5.4, 9.5}, {-5.4, 9.5}};
    QPainterPath glass;
    glass.addPolygon(QPolygonF(std::begin(corners), std::end(corners)));
    glass.closeSubpath();
    raster.fill(glass, c.glassTint);
    raster.stroke(glass, c.outline, 3.4);
    if (const std::optional<double> surface = WaterCharacterArt::waterSurface(rig.glassAngle, level)) {
        // The water and its surface line cut from the glass's shape here,
        // rather than through a clip path.
        const QPolygonF inside(std::begin(corners), std::end(corners));
        const QPolygonF water = waterCutAt(inside, rig.glassAngle, *surface, true);
        raster.fill(water.constData(), int(water.size()), c.water);
        const QPolygonF line = waterCutAt(water, rig.glassAngle, *surface + 1.1, false);
        raster.fill(line.constData(), int(line.size()), c.surface);
    }
    raster.stroke(glass, c.glassEdge, 1.5);
    raster.strokeLine(QPointF(3.4, -6), QPointF(2.9, 5.5), c.glint, 1.2);
    raster.strokeLine(QPointF(-7, -9.5), QPointF(7, -9.5), c.white, 1.6);
    raster.transform = base;
}

void waterSplash(WaterRaster& raster, const Rig& rig, double p)
{
    const WaterArtColours& c = waterColours();
    if (!(p > 0.02 && p < 0.98))
        return;
    const QPointF origin = rig.glassCentre + QPointF(9, -6);
    const double opacity = raster.opacity;
    raster.opacity = opacity * std::min(4 * p, 1.0) * std::min(3.5 * (1 - p), 1.0);
    for (int i = 0; i < int(waterSplashDrops.size()); ++i) {
        const double r = waterSplashDrops[i][2];
        const QPointF centre = origin + *WaterCharacterArt::splashDrop(i, p);
        QPainterPath drop(QPointF(centre.x(), centre.y() - 1.5 * r));
        drop.cubicTo(QPointF(centre.x() + 0.4 * r, centre.y() - 0.5 * r), QPointF(centre.x() + 1.3 * r, centre.y() + r),
                     QPointF(centre.x(), centre.y() + r));
        drop.cubicTo(QPointF(centre.x() - 1.3 * r, centre.y() + r), QPointF(centre.x() - 0.4 * r, centre.y() - 0.5 * r),
                     QPointF(centre.x(), centre.y() - 1.5 * r));
        drop.closeSubpath();
        raster.fill(drop, c.water);
        raster.stroke(drop, c.outline, 1.3);
    }
    raster.opacity = opacity;
}

void waterAttention(WaterRaster& raster, const Rig& rig, double a)
{
    const WaterArtColours& c = waterColours();
    if (!(a > 0.02))
        return;
    const QPointF centre = rig.tipPoint + QPointF(-3, 13);
    const double inner = 8 + 2 * a;
    const double outer = inner + 6.5 * a;
    const double opacity = raster.opacity;
    raster.opacity = opacity * std::min(1.5 * a, 1.0);
    for (const QColor& colour : {c.outline, c.sparkle}) {
        for (double angle : waterAttentionAngles) {
            const QPointF direction(std::cos(angle), std::sin(angle));
            raster.strokeLine(centre + inner * direction, centre + outer * direction, colour,
                              colour == c.outline ? 4.6 : 2.4);
        }
    }
    raster.opacity = opacity;
}

void waterSparklesOf(WaterRaster& raster, double a)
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
        raster.fill(star, c.sparkle);
        raster.stroke(star, c.outline, 1.3);
    }
}

// Everything inside the two layers, in figure space; `raster` draws into
// `image`.
void waterFigure(WaterRaster& raster, QImage& image, const Pose& pose, const Rig& rig)
{
    const WaterArtColours& c = waterColours();
    waterLeg(raster, rig.leftLeg, c.bodyDeep);
    waterLeg(raster, rig.rightLeg, c.body);
    waterBody(raster, image, rig);
    waterFace(raster, rig, pose);
    waterArm(raster, rig.freeArm);
    if (pose.reach <= 0.5)
        waterHand(raster, rig.freeArm.end, std::nullopt);
    waterArm(raster, rig.glassArm);
    waterGlass(raster, rig, pose.waterLevel);
    waterHand(raster, rig.glassArm.end, QPointF(1.6, -3.4));
    if (pose.reach > 0.5)
        waterHand(raster, rig.freeArm.end, QPointF(2.4, -2.8));
    waterSplash(raster, rig, pose.splash);
    waterAttention(raster, rig, pose.attention);
    waterSparklesOf(raster, pose.sparkle);
}

// Three passes of a box blur over an alpha plane, about a Gaussian of
// `sigma` pixels, the edges repeated. The radii are small (one or two
// pixels) and so are the planes: each pass adds every pixel's window in one
// run over the whole plane, which the compiler turns into vector
// instructions, and then mends the few pixels by the edges, whose windows
// repeat the edge.
int waterBlurRadius(double sigma)
{
    return std::max(0, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
}

// The sums of windows of 2 `Radius` + 1 for pixels `begin` to `end`.
template <int Radius>
[[gnu::always_inline]] inline void waterBoxRun(const uint8_t* in, uint8_t* out, size_t begin, size_t end,
                                               size_t stride, uint32_t reciprocal)
{
    for (size_t i = begin; i < end; ++i) {
        uint32_t sum = 0;
        for (int k = -Radius; k <= Radius; ++k)
            sum += in[i + ptrdiff_t(k) * ptrdiff_t(stride)];
        out[i] = uint8_t((sum * reciprocal) >> 16);
    }
}

// One pass: `out` from `in`, each pixel the mean of the 2 `radius` + 1
// pixels `stride` apart around it, of a plane `count` pixels along that
// direction (`lines` of them, `pitch` apart).
WATER_VECTOR void waterBoxPass(const uint8_t* in, uint8_t* out, size_t size, int radius, size_t stride, int count,
                               int lines, size_t pitch)
{
    const uint32_t reciprocal = (1u << 16) / uint32_t(2 * radius + 1);
    const size_t reach = size_t(radius) * stride;
    if (size > 2 * reach) {
        if (radius == 1) {
            waterBoxRun<1>(in, out, reach, size - reach, stride, reciprocal);
        } else if (radius == 2) {
            waterBoxRun<2>(in, out, reach, size - reach, stride, reciprocal);
        } else {
            for (size_t i = reach; i < size - reach; ++i) {
                uint32_t sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += in[i + ptrdiff_t(k) * ptrdiff_t(stride)];
                out[i] = uint8_t((sum * reciprocal) >> 16);
            }
        }
    }
    // The pixels within `radius` of either end of each line.
    const auto mend = [&](size_t line, int at) {
        uint32_t sum = 0;
        for (int k = -radius; k <= radius; ++k)
            sum += in[line + size_t(std::clamp(at + k, 0, count - 1)) * stride];
        out[line + size_t(at) * stride] = uint8_t((sum * reciprocal) >> 16);
    };
    for (int l = 0; l < lines; ++l) {
        const size_t line = size_t(l) * pitch;
        for (int at = 0; at < std::min(radius, count); ++at)
            mend(line, at);
        for (int at = std::max(count - radius, radius); at < count; ++at)
            mend(line, at);
    }
}

void waterBlurAlpha(std::vector<uint8_t>& alpha, int width, int height, double sigma)
{
    const int radius = waterBlurRadius(sigma);
    if (radius == 0 || width == 0 || height == 0)
        return;
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(alpha.size());
    for (int round = 0; round < 3; ++round) {
        // Along the rows, then down the columns.
        waterBoxPass(alpha.data(), scratch.data(), alpha.size(), radius, 1, width, height, size_t(width));
        waterBoxPass(scratch.data(), alpha.data(), alpha.size(), radius, size_t(width), height, width, 1);
    }
}

// A layer's alpha averaged over `step`×`step` blocks: its soft copies are
// worked out a point a pixel (the blur hides the difference). Only the
// blocks within `drawn` (in the layer's pixels) are read; the rest of the
// layer is clear.
WATER_VECTOR void waterAlphaDown(const QImage& layer, int step, int width, int height, std::vector<uint8_t>& alpha,
                                 QRect drawn)
{
    alpha.assign(size_t(width) * size_t(height), 0);
    const QRect blocks = QRect(QPoint(drawn.left() / step, drawn.top() / step),
                               QPoint(drawn.right() / step, drawn.bottom() / step))
                             .intersected(QRect(0, 0, width, height));
    if (blocks.isEmpty())
        return;
    if (step == 2) {
        // Two pixels at a time, their alphas the top bytes of each half.
        const auto pair = [](const uchar* line, int x) {
            uint64_t both;
            std::memcpy(&both, line + 8 * size_t(x), sizeof both);
            return uint32_t((both >> 24) & 0xff) + uint32_t(both >> 56);
        };
        for (int y = blocks.top(); y <= blocks.bottom(); ++y) {
            const uchar* top = layer.constScanLine(2 * y);
            const uchar* bottom = layer.constScanLine(2 * y + 1);
            uint8_t* out = alpha.data() + size_t(y) * size_t(width);
            for (int x = blocks.left(); x <= blocks.right(); ++x)
                out[x] = uint8_t((pair(top, x) + pair(bottom, x)) / 4);
        }
        return;
    }
    std::vector<uint32_t> sums(static_cast<size_t>(width));
    const uint32_t area = uint32_t(step * step);
    for (int y = blocks.top(); y <= blocks.bottom(); ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < step; ++dy) {
            const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y * step + dy));
            for (int x = blocks.left(); x <= blocks.right(); ++x)
                for (int dx = 0; dx < step; ++dx)
                    sums[size_t(x)] += uint32_t(qAlpha(line[x * step + dx]));
        }
        uint8_t* out = alpha.data() + size_t(y) * size_t(width);
        for (int x = blocks.left(); x <= blocks.right(); ++x)
            out[x] = uint8_t(sums[size_t(x)] / area);
    }
}

// Where each of `to` pixels samples a line of `from`, stretched over it and
// moved `shift` pixels on: the two samples and their weights out of 256. A
// sample beyond the line reads as clear.
struct WaterTaps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<uint32_t> firstWeight;
    std::vector<uint32_t> secondWeight;
};

WaterTaps waterTaps(int from, int to, double shift)
{
    WaterTaps taps;
    taps.first.resize(size_t(to));
    taps.second.resize(size_t(to));
    taps.firstWeight.resize(size_t(to));
    taps.secondWeight.resize(size_t(to));
    for (int i = 0; i < to; ++i) {
        const double u = std::clamp((i + 0.5 - shift) * from / double(to) - 0.5, -1.0, double(from));
        const int low = int(std::floor(u));
        const uint32_t w = uint32_t(std::lround((u - low) * 256));
        taps.first[size_t(i)] = std::clamp(low, 0, from - 1);
        taps.second[size_t(i)] = std::clamp(low + 1, 0, from - 1);
        taps.firstWeight[size_t(i)] = low >= 0 && low < from ? 256 - w : 0;
        taps.secondWeight[size_t(i)] = low + 1 >= 0 && low + 1 < from ? w : 0;
    }
    return taps;
}

// The taps for one stretch, made once: every frame of a showing stretches
// the same sizes by the same shifts.
std::shared_ptr<const WaterTaps> waterTapsFor(int from, int to, double shift)
{
    struct Made {
        int from;
        int to;
        double shift;
        std::shared_ptr<const WaterTaps> taps;
    };
    thread_local std::vector<Made> made;
    for (const Made& each : made) {
        if (each.from == from && each.to == to && each.shift == shift)
            return each.taps;
    }
    if (made.size() >= 8)
        made.clear();
    made.push_back({from, to, shift, std::make_shared<const WaterTaps>(waterTaps(from, to, shift))});
    return made.back().taps;
}

// One channel times `a` out of 255, rounded as Qt's byte multiply does.
inline uint32_t waterChannelMul(uint32_t channel, uint32_t a)
{
    const uint32_t t = channel * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// Line `out` from two lines of alpha levels: `over`'s colour above
// `under`'s, each colour's alpha its full strength, premultiplied. Plain
// arithmetic rather than tables, so that the loop runs on vectors.
WATER_VECTOR void waterBlendLine(QRgb* out, const uint8_t* overLevels, const uint8_t* underLevels, int span, QRgb over,
                                 QRgb under)
{
    const uint32_t overStrength = qAlpha(over);
    const uint32_t underStrength = qAlpha(under);
    if ((qRgb(255, 255, 255) == (over | 0xff000000u) || overStrength == 0) && (under & 0xffffffu) == 0) {
        // White over black, the halo over the shadow: each colour channel
        // is the white's own alpha, so the same sums come to far fewer.
        for (int x = 0; x < span; ++x) {
            const uint32_t a = overLevels[x] * overStrength / 255;
            const uint32_t b = underLevels[x] * underStrength / 255;
            const uint32_t alpha = a + waterChannelMul(b, 255 - a);
            out[x] = (alpha << 24) | (a * 0x010101u);
        }
        return;
    }
    for (int x = 0; x < span; ++x) {
        const uint32_t a = overLevels[x] * overStrength / 255;
        const uint32_t b = underLevels[x] * underStrength / 255;
        const uint32_t keep = 255 - a;
        const uint32_t alpha = a + waterChannelMul(b, keep);
        const uint32_t red = qRed(over) * a / 255 + waterChannelMul(qRed(under) * b / 255, keep);
        const uint32_t green = qGreen(over) * a / 255 + waterChannelMul(qGreen(under) * b / 255, keep);
        const uint32_t blue = qBlue(over) * a / 255 + waterChannelMul(qBlue(under) * b / 255, keep);
        out[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
}

// Each premultiplied channel of `x` times `a` out of 255, as Qt's byte
// multiply rounds.
inline uint32_t waterUnderTimes(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// `under` laid beneath what `out` already holds: source-over with the two
// the other way round, so that the figure can be drawn first and its
// shadows after it, into the one image.
WATER_VECTOR void waterUnderLine(QRgb* out, const QRgb* under, int span)
{
    for (int x = 0; x < span; ++x) {
        const uint32_t d = out[x];
        out[x] = d + waterUnderTimes(under[x], 255 - (d >> 24));
    }
}

// A soft copy: an alpha plane a point a pixel, blurred, in one colour,
// to be stretched over a layer's pixels and moved down by `shiftDown` of
// them. The plane holds only `area` of the whole grid, clear around it.
struct WaterSoftPlane {
    std::vector<uint8_t> alpha;
    QRect area;
    // The colour, its alpha the plane's full strength.
    QRgb tint = 0;
    double shiftDown = 0;
};

// The first and one past the last of `taps`' pixels that read from samples
// `from` to `to` (exclusive); an empty span when none does.
std::pair<int, int> waterTapSpan(const WaterTaps& taps, int from, int to)
{
    const auto reads = [&](size_t i) {
        return (taps.firstWeight[i] != 0 && taps.first[i] >= from && taps.first[i] < to)
               || (taps.secondWeight[i] != 0 && taps.second[i] >= from && taps.second[i] < to);
    };
    int first = -1;
    int last = -1;
    for (size_t i = 0; i < taps.first.size(); ++i) {
        if (reads(i)) {
            if (first < 0)
                first = int(i);
            last = int(i);
        }
    }
    return first < 0 ? std::pair(0, 0) : std::pair(first, last + 1);
}

// `plane`'s rows each stretched across the pixels `columns` of the output,
// times 256: the columns are worked out once for every line.
WATER_VECTOR void waterStretchAcross(const WaterSoftPlane& plane, const WaterTaps& across, std::pair<int, int> columns,
                        std::vector<uint16_t>& rows, bool doubled)
{
    const int span = columns.second - columns.first;
    rows.resize(size_t(std::max(span, 0)) * size_t(plane.area.height()));
    const int planeWidth = plane.area.width();
    // Stretched to twice its width, as at a pixel ratio of 2: output pixel
    // 2j takes a quarter of sample j - 1 and three of j, 2j + 1 three of j
    // and a quarter of j + 1 (the taps' weights exactly), in runs that
    // vectorise. Samples beyond the plane read as clear.
    const int firstSample = (columns.first >> 1) - plane.area.left();
    const int lastSample = ((columns.second - 1) >> 1) - plane.area.left();
    if (doubled && span > 0 && firstSample >= -1 && lastSample <= planeWidth) {
        thread_local std::vector<uint8_t> padded;
        padded.assign(size_t(planeWidth) + 4, 0);
        for (int y = 0; y < plane.area.height(); ++y) {
            std::copy_n(plane.alpha.data() + size_t(y) * size_t(planeWidth), planeWidth, padded.begin() + 2);
            const uint8_t* v = padded.data() + 2;
            uint16_t* out = rows.data() + size_t(y) * size_t(span);
            int i = 0;
            int sample = firstSample;
            if (columns.first & 1) {
                out[0] = uint16_t(192 * v[sample] + 64 * v[sample + 1]);
                i = 1;
                ++sample;
            }
            for (; i + 1 < span; i += 2, ++sample) {
                out[i] = uint16_t(64 * v[sample - 1] + 192 * v[sample]);
                out[i + 1] = uint16_t(192 * v[sample] + 64 * v[sample + 1]);
            }
            if (i < span)
                out[i] = uint16_t(64 * v[sample - 1] + 192 * v[sample]);
        }
        return;
    }
    // The taps into the plane's own columns; one outside it weighs nothing.
    std::vector<int> first(static_cast<size_t>(std::max(span, 0)));
    std::vector<int> second(first.size());
    std::vector<uint32_t> firstWeight(first.size());
    std::vector<uint32_t> secondWeight(first.size());
    for (int i = 0; i < span; ++i) {
        const size_t x = size_t(columns.first + i);
        const int low = across.first[x] - plane.area.left();
        const int high = across.second[x] - plane.area.left();
        first[size_t(i)] = std::clamp(low, 0, planeWidth - 1);
        second[size_t(i)] = std::clamp(high, 0, planeWidth - 1);
        firstWeight[size_t(i)] = low >= 0 && low < planeWidth ? across.firstWeight[x] : 0;
        secondWeight[size_t(i)] = high >= 0 && high < planeWidth ? across.secondWeight[x] : 0;
    }
    for (int y = 0; y < plane.area.height(); ++y) {
        const uint8_t* in = plane.alpha.data() + size_t(y) * size_t(planeWidth);
        uint16_t* out = rows.data() + size_t(y) * size_t(span);
        for (int i = 0; i < span; ++i)
            out[i] = uint16_t(in[first[size_t(i)]] * firstWeight[size_t(i)] + in[second[size_t(i)]] * secondWeight[size_t(i)]);
    }
}

// Line `y` of the stretched plane over `span` pixels: two of `rows` mixed
// as `down` says.
WATER_VECTOR void waterStretchDown(const WaterSoftPlane& plane, const std::vector<uint16_t>& rows, int span, const WaterTaps& down,
                      int y, uint8_t* line)
{
    const auto row = [&](int gridY, uint32_t weight) -> const uint16_t* {
        const int index = gridY - plane.area.top();
        return weight != 0 && index >= 0 && index < plane.area.height() ? rows.data() + size_t(index) * size_t(span)
                                                                        : nullptr;
    };
    const uint16_t* top = row(down.first[size_t(y)], down.firstWeight[size_t(y)]);
    const uint16_t* bottom = row(down.second[size_t(y)], down.secondWeight[size_t(y)]);
    const uint32_t wTop = top ? down.firstWeight[size_t(y)] : 0;
    const uint32_t wBottom = bottom ? down.secondWeight[size_t(y)] : 0;
    if (!top && !bottom) {
        std::fill(line, line + span, uint8_t(0));
        return;
    }
    top = top ? top : bottom;
    bottom = bottom ? bottom : top;
    for (int x = 0; x < span; ++x)
        line[x] = uint8_t(std::min<uint32_t>((top[x] * wTop + bottom[x] * wBottom + (1u << 15)) >> 16, 255));
}

// `out`, already clear, filled with `over` above `under` (either may be
// absent), each stretched bilinearly from a `grid` of samples over all of
// `out`; only the pixels that read the planes' areas are touched. Done here,
// in one pass, rather than by scaled drawImage calls, which Qt spreads over
// a thread pool: for images this small the hand-off costs more than the
// work.
WATER_VECTOR QRect waterSpread(QImage& out, QSize grid, const WaterSoftPlane* over, const WaterSoftPlane* under,
                               bool beneath = false)
{
    const std::shared_ptr<const WaterTaps> acrossTaps = waterTapsFor(grid.width(), out.width(), 0);
    const WaterTaps& across = *acrossTaps;
    const bool doubled = out.width() == 2 * grid.width();
    const std::shared_ptr<const WaterTaps> overTaps = waterTapsFor(grid.height(), out.height(), over ? over->shiftDown : 0);
    const std::shared_ptr<const WaterTaps> underTaps =
        waterTapsFor(grid.height(), out.height(), under ? under->shiftDown : 0);
    const WaterTaps& overDown = *overTaps;
    const WaterTaps& underDown = *underTaps;
    // The pixels that either plane reaches.
    std::pair<int, int> columns(out.width(), 0);
    std::pair<int, int> lines(out.height(), 0);
    for (const auto& [plane, down] : {std::pair(over, &overDown), std::pair(under, &underDown)}) {
        if (!plane || plane->area.isEmpty())
            continue;
        const auto planeColumns = waterTapSpan(across, plane->area.left(), plane->area.right() + 1);
        const auto planeLines = waterTapSpan(*down, plane->area.top(), plane->area.bottom() + 1);
        if (planeColumns.first == planeColumns.second || planeLines.first == planeLines.second)
            continue;
        columns = {std::min(columns.first, planeColumns.first), std::max(columns.second, planeColumns.second)};
        lines = {std::min(lines.first, planeLines.first), std::max(lines.second, planeLines.second)};
    }
    const int span = columns.second - columns.first;
    if (span <= 0 || lines.second <= lines.first)
        return {};
    thread_local std::vector<uint16_t> overRows;
    thread_local std::vector<uint16_t> underRows;
    if (over)
        waterStretchAcross(*over, across, columns, overRows, doubled);
    if (under)
        waterStretchAcross(*under, across, columns, underRows, doubled);
    thread_local std::vector<uint8_t> overLine;
    thread_local std::vector<uint8_t> underLine;
    thread_local std::vector<QRgb> spreadLine;
    overLine.resize(size_t(span));
    underLine.resize(size_t(span));
    if (beneath)
        spreadLine.resize(size_t(span));
    for (int y = lines.first; y < lines.second; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y)) + columns.first;
        if (over)
            waterStretchDown(*over, overRows, span, overDown, y, overLine.data());
        if (under)
            waterStretchDown(*under, underRows, span, underDown, y, underLine.data());
        if (beneath) {
            waterBlendLine(spreadLine.data(), overLine.data(), underLine.data(), span, over ? over->tint : 0,
                           under ? under->tint : 0);
            waterUnderLine(line, spreadLine.data(), span);
        } else {
            waterBlendLine(line, overLine.data(), underLine.data(), span, over ? over->tint : 0,
                           under ? under->tint : 0);
        }
    }
    return QRect(columns.first, lines.first, span, lines.second - lines.first);
}

// Where `alpha` (a `grid`) is not clear, widened by `margin` on every side
// and kept inside the grid; empty when all of it is clear.
QRect waterDrawnArea(const std::vector<uint8_t>& alpha, QSize grid, int margin)
{
    int left = grid.width();
    int right = -1;
    int top = grid.height();
    int bottom = -1;
    for (int y = 0; y < grid.height(); ++y) {
        const uint8_t* row = alpha.data() + size_t(y) * size_t(grid.width());
        int first = 0;
        while (first < grid.width() && row[first] == 0)
            ++first;
        if (first == grid.width())
            continue;
        int last = grid.width() - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-margin, -margin, margin, margin)
        .intersected(QRect(QPoint(0, 0), grid));
}

// The part `area` of `alpha` (a grid `gridWidth` wide) as a plane of its own.
void waterCut(const std::vector<uint8_t>& alpha, int gridWidth, QRect area, std::vector<uint8_t>& plane)
{
    plane.resize(size_t(area.width()) * size_t(area.height()));
    for (int y = 0; y < area.height(); ++y)
        std::copy_n(alpha.data() + size_t(area.top() + y) * size_t(gridWidth) + size_t(area.left()), area.width(),
                    plane.data() + size_t(y) * size_t(area.width()));
}

// A reusable clear image of `pixels`. The layers stay at one device pixel
// a pixel, so that they are drawn one pixel for one (see waterBlit).
QImage& waterClear(QImage& image, QSize pixels)
{
    if (image.size() != pixels || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The same, where only `dirty` of the image kept from the last frame can
// hold pixels: only that is cleared, rather than the whole image.
QImage& waterClearPart(QImage& image, QSize pixels, QRect& dirty)
{
    if (image.size() != pixels || image.format() != QImage::Format_ARGB32_Premultiplied) {
        waterClear(image, pixels);
    } else {
        const QRect part = dirty.intersected(image.rect());
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + part.left(), part.width(), QRgb(0));
    }
    dirty = image.rect();
    return image;
}

// `image`, made in device pixels, drawn one pixel for one with its top left
// at `at` points. Drawn as an image of `ratio` pixels a point, Qt would take
// its general scaling path, which spreads the spans over a thread pool.
// Only `part` of it, where the rest is clear.
void waterBlit(QPainter& painter, QPointF at, const QImage& image, qreal ratio, QRect part)
{
    part = part.intersected(image.rect());
    if (part.isEmpty())
        return;
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QRectF(at * ratio + QPointF(part.topLeft()), QSizeF(part.size())), image, QRectF(part));
    painter.restore();
}

// Where `image` is not clear.
QRect waterDrawnPart(const QImage& image)
{
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && line[first] == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (line[last] == 0)
            --last;
        drawn |= QRect(first, y, last - first + 1, 1);
    }
    return drawn;
}

// `image` cleared to `bounds` at `ratio` and painted by `paint` in the
// view's coordinates; false when it has no pixels.
bool waterLayer(QImage& image, const QRectF& bounds, qreal ratio, const std::function<void(QPainter&)>& paint)
{
    const QSize pixels = (bounds.size() * ratio).toSize();
    if (pixels.isEmpty())
        return false;
    waterClear(image, pixels);
    QPainter inner(&image);
    inner.setRenderHint(QPainter::Antialiasing);
    inner.scale(ratio, ratio);
    inner.translate(-bounds.topLeft());
    paint(inner);
    return true;
}

// Kept between frames on the drawing thread, so a frame allocates no image.
struct WaterFigureImages {
    QImage layer;
    QImage beneath;
    QImage shadow;
    // Where each image may hold pixels from the last frame.
    QRect layerDirty;
    QRect beneathDirty;
    QRect shadowDirty;
    std::vector<uint8_t> figureAlpha;
    std::vector<uint8_t> figureCut;
    WaterSoftPlane halo;
    WaterSoftPlane shade;
};

// The alpha of a figure over its halo of `strength`, pixel by pixel.
WATER_VECTOR void waterOverHalo(const uint8_t* figure, const uint8_t* halo, uint32_t strength, uint8_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t haloAlpha = halo[i] * strength / 255;
        out[i] = uint8_t(figure[i] + (haloAlpha * (255 - figure[i]) + 127) / 255);
    }
}

QRgb waterHaloTint()
{
    return qRgba(255, 255, 255, int(0.85 * 255 + 0.5));
}

QRgb waterShadowTint()
{
    return qRgba(0, 0, 0, int(0.3 * 255 + 0.5));
}

// The halo and the shadow of the figure drawn in `layer` (its shapes
// within `painted`), as soft planes in `images`; the area of the grid they
// cover.
QRect waterSoftPlanes(WaterFigureImages& images, const QImage& layer, QRect painted, qreal ratio)
{
    const int step = std::max(1, int(ratio));
    const int width = layer.width() / step;
    const int height = layer.height() / step;
    const QSize grid(width, height);
    const double haloSigma = 2.5 / 2 * ratio / step;
    const double shadowSigma = 5.0 / 2 * ratio / step;
    waterAlphaDown(layer, step, width, height, images.figureAlpha, painted);
    // Only around the figure: every blur pass spreads a blur radius, and
    // the shadow is moved 1.5 points down.
    const QRect area = waterDrawnArea(images.figureAlpha, grid,
                                      3 * (waterBlurRadius(haloSigma) + waterBlurRadius(shadowSigma))
                                          + int(std::ceil(1.5 * ratio / step)) + 2);
    // The halo: the figure's alpha blurred, in white.
    WaterSoftPlane& halo = images.halo;
    halo.area = area;
    waterCut(images.figureAlpha, width, area, images.figureCut);
    halo.alpha = images.figureCut;
    waterBlurAlpha(halo.alpha, area.width(), area.height(), haloSigma);
    halo.tint = waterHaloTint();
    // The shadow: the alpha of the figure over its halo, blurred, in black,
    // 1.5 points down.
    WaterSoftPlane& shade = images.shade;
    shade.area = area;
    shade.alpha.resize(halo.alpha.size());
    waterOverHalo(images.figureCut.data(), halo.alpha.data(), qAlpha(halo.tint), shade.alpha.data(), shade.alpha.size());
    waterBlurAlpha(shade.alpha, area.width(), area.height(), shadowSigma);
    shade.tint = waterShadowTint();
    shade.shiftDown = 1.5 * ratio;
    return area;
}

WaterFigureImages& waterFigureImages()
{
    thread_local WaterFigureImages images;
    return images;
}

// The ground shadow as last drawn: its width and where it fell.
struct WaterGroundImage {
    double width = 0;
    QTransform toDevice;
    QPoint at;
    QImage image;
};

// The ground shadow's place in figure space for `pose`, and its width.
QRectF waterGroundRect(const Pose& pose)
{
    const double w = 46 * std::max(1 - pose.hop / 28, 0.5);
    return {50 - w / 2, 115.5, w, 6};
}

// The ground shadow for `pose` on pixels that `toDevice` maps figure space
// to: the same for every frame but hops, so drawn once where it falls and
// laid down one pixel for one.
const WaterGroundImage& waterGroundFor(const Pose& pose, const QTransform& toDevice)
{
    thread_local WaterGroundImage cached;
    const QRectF ground = waterGroundRect(pose);
    if (cached.image.isNull() || cached.width != ground.width() || cached.toDevice != toDevice) {
        const QRect onDevice = toDevice.mapRect(ground).toAlignedRect();
        cached.at = onDevice.topLeft();
        WaterRaster raster(waterClear(cached.image, onDevice.size()));
        raster.transform = toDevice * QTransform::fromTranslate(-cached.at.x(), -cached.at.y());
        raster.fillEllipse(ground, waterColours().ground);
        cached.width = ground.width();
        cached.toDevice = toDevice;
    }
    return cached;
}

// The bubble and its shadow never change but for their opacity: made once
// for a size and ratio.
struct WaterBubbleImages {
    QSizeF size;
    qreal ratio = 0;
    QImage layer;
    QImage shadow;
    QRect drawn;
};

WaterBubbleImages& waterBubbleImages()
{
    thread_local WaterBubbleImages images;
    return images;
}

// The speech bubble with its shadow over `bounds` at the pose's opacity;
// the device pixels it may have touched.
QRect waterBubble(QPainter& painter, const Pose& pose, const QRectF& bounds, qreal ratio)
{
    const double alpha = pose.bubble * pose.opacity;
    if (!(alpha > 0.01))
        return {};
    WaterBubbleImages& bubbleImages = waterBubbleImages();
    if (bubbleImages.size != bounds.size() || bubbleImages.ratio != ratio || bubbleImages.layer.isNull()) {
        const WaterArtColours& c = waterColours();
        const QRectF box(QPointF(0, 0), bounds.size());
        const QRectF body = WaterCharacterArt::bubbleBody(box);
        const QPointF tail = WaterCharacterArt::bubbleTailTip(box);
        QPainterPath bubble;
        bubble.addRoundedRect(body, 11, 11);
        QPainterPath tailPath(QPointF(tail.x() - 6, body.bottom() - 0.5));
        tailPath.lineTo(tail);
        tailPath.lineTo(QPointF(tail.x() + 6, body.bottom() - 0.5));
        tailPath.closeSubpath();
        bubble = bubble.united(tailPath);
        if (!waterLayer(bubbleImages.layer, box, ratio, [&](QPainter& inner) {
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
            })) {
            bubbleImages.layer = QImage();
            return {};
        }
        const QImage& layer = bubbleImages.layer;
        const int step = std::max(1, int(ratio));
        const int width = layer.width() / step;
        const int height = layer.height() / step;
        WaterSoftPlane shade;
        waterAlphaDown(layer, step, width, height, shade.alpha, layer.rect());
        shade.area = QRect(0, 0, width, height);
        waterBlurAlpha(shade.alpha, width, height, 4.0 / 2 * ratio / step);
        shade.tint = waterShadowTint();
        shade.shiftDown = ratio;
        waterSpread(waterClear(bubbleImages.shadow, layer.size()), QSize(width, height), nullptr, &shade);
        bubbleImages.drawn = waterDrawnPart(bubbleImages.shadow) | waterDrawnPart(bubbleImages.layer);
        bubbleImages.size = bounds.size();
        bubbleImages.ratio = ratio;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * alpha);
    waterBlit(painter, bounds.topLeft(), bubbleImages.shadow, ratio, bubbleImages.drawn);
    waterBlit(painter, bounds.topLeft(), bubbleImages.layer, ratio, bubbleImages.drawn);
    painter.restore();
    return bubbleImages.drawn.translated((bounds.topLeft() * ratio).toPoint());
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
    const QRectF ground = waterGroundRect(pose);
    const QTransform toDevice = painter.deviceTransform();
    if (painter.device()->devType() == QInternal::Image && toDevice.type() <= QTransform::TxScale) {
        // The same shadow for every frame but hops: drawn once where it
        // falls on the pixels and laid down one pixel for one.
        const WaterGroundImage& cached = waterGroundFor(pose, toDevice);
        const qreal scale = painter.device()->devicePixelRatio();
        painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
        painter.drawImage(QPointF(cached.at), cached.image);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.ground);
        painter.drawEllipse(ground);
    }
    painter.restore();

    // The two layers: the figure, a white halo under it, a shadow under both.
    WaterFigureImages& images = waterFigureImages();
    QImage& layer = images.layer;
    QRect painted;
    {
        const QSize pixels = (bounds.size() * ratio).toSize();
        if (pixels.isEmpty())
            return;
        WaterRaster raster(waterClearPart(layer, pixels, images.layerDirty));
        raster.transform = figure * QTransform::fromTranslate(-bounds.left(), -bounds.top())
                           * QTransform::fromScale(ratio, ratio);
        waterFigure(raster, layer, pose, rig);
        painted = raster.painted();
    }
    const int step = std::max(1, int(ratio));
    const QSize grid(layer.width() / step, layer.height() / step);
    const QRect area = waterSoftPlanes(images, layer, painted, ratio);
    const QRect figurePart(area.topLeft() * step, area.size() * step);
    if (!area.isEmpty())
        images.layerDirty = figurePart;
    WaterSoftPlane& halo = images.halo;
    WaterSoftPlane& shade = images.shade;
    const qreal opacity = painter.opacity() * pose.opacity;
    painter.save();
    painter.setOpacity(opacity);
    if (opacity >= 1 - 1e-6) {
        // Opaque, the halo over the shadow and then the figure come to the
        // figure and its halo over the shadow.
        const QRect part =
            waterSpread(waterClearPart(images.beneath, layer.size(), images.beneathDirty), grid, &halo, &shade)
            | figurePart;
        images.beneathDirty = part;
        waterBlit(painter, bounds.topLeft(), images.beneath, ratio, part);
        waterBlit(painter, bounds.topLeft(), layer, ratio, part);
    } else {
        // Faded, the shadow shows through the figure and its halo.
        QImage& haloed = waterClearPart(images.beneath, layer.size(), images.beneathDirty);
        const QRect haloPart = waterSpread(haloed, grid, &halo, nullptr) | figurePart;
        images.beneathDirty = haloPart;
        {
            QPainter over(&haloed);
            over.drawImage(QPointF(0, 0), layer);
        }
        const QRect shadowPart =
            waterSpread(waterClearPart(images.shadow, layer.size(), images.shadowDirty), grid, nullptr, &shade);
        images.shadowDirty = shadowPart;
        waterBlit(painter, bounds.topLeft(), images.shadow, ratio, shadowPart);
        waterBlit(painter, bounds.topLeft(), haloed, ratio, haloPart);
    }
    painter.restore();
}

void WaterCharacterArt::drawScene(QPainter& painter, const WaterCharacterPose& pose, const QRectF& bounds, qreal ratio)
{
    draw(painter, pose, figureBox(bounds), bounds, ratio);
    waterBubble(painter, pose, bounds, ratio);
}

QImage WaterCharacterArt::render(const WaterCharacterPose& pose, const QSizeF& size, qreal ratio)
{
    QImage frame;
    QRect drawn;
    renderInto(frame, drawn, pose, size, ratio);
    return frame;
}

void WaterCharacterArt::renderInto(QImage& frame, QRect& drawn, const WaterCharacterPose& pose, const QSizeF& size,
                                   qreal ratio)
{
    const QSize pixels = (size * ratio).toSize();
    if (frame.size() != pixels || frame.format() != QImage::Format_ARGB32_Premultiplied
        || frame.devicePixelRatio() != ratio) {
        frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
    } else {
        // Only what the last frame drew can hold pixels.
        const QRect part = drawn.intersected(frame.rect());
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(frame.scanLine(y)) + part.left(), part.width(), QRgb(0));
    }
    drawn = QRect();
    if (frame.isNull())
        return;
    const QRectF bounds(QPointF(0, 0), size);
    if (!(pose.opacity >= 1 - 1e-6)) {
        QPainter painter(&frame);
        drawScene(painter, pose, bounds, ratio);
        drawn = frame.rect();
        return;
    }
    // Opaque, the figure is drawn straight into the frame and its halo,
    // its shadow and the ground shadow are laid beneath it there: no image
    // of its own, no blits.
    const Rig rig(pose);
    const QRectF box = figureBox(bounds);
    const double k = box.height() / 124.0;
    QTransform toDevice;
    toDevice.scale(ratio, ratio);
    toDevice.translate(box.center().x() - 50 * k, box.top());
    toDevice.scale(k, k);
    QRect painted;
    {
        WaterRaster raster(frame);
        raster.transform = toDevice;
        waterFigure(raster, frame, pose, rig);
        painted = raster.painted().intersected(frame.rect());
    }
    WaterFigureImages& images = waterFigureImages();
    const int step = std::max(1, int(ratio));
    waterSoftPlanes(images, frame, painted, ratio);
    drawn = painted
            | waterSpread(frame, QSize(frame.width() / step, frame.height() / step), &images.halo, &images.shade, true);
    const WaterGroundImage& ground = waterGroundFor(pose, toDevice);
    const QRect groundPart = QRect(ground.at, ground.image.size()).intersected(frame.rect());
    for (int y = groundPart.top(); y <= groundPart.bottom(); ++y)
        waterUnderLine(reinterpret_cast<QRgb*>(frame.scanLine(y)) + groundPart.left(),
                       reinterpret_cast<const QRgb*>(ground.image.constScanLine(y - ground.at.y()))
                           + (groundPart.left() - ground.at.x()),
                       groundPart.width());
    drawn |= groundPart;
    if (pose.bubble * pose.opacity > 0.01) {
        QPainter painter(&frame);
        drawn |= waterBubble(painter, pose, bounds, ratio);
    }
    drawn = drawn.intersected(frame.rect());
}

} // namespace Features::WaterReminder

#undef WATER_VECTOR
