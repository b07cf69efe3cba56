#include "Features/WaterReminder/UI/WaterRaster.h"

#include <QImage>
#include <QRect>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRgba64>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Features::WaterReminder {

namespace {

// The scale Qt takes from a transform for its curve tolerances.
double waterRasterScale(const QTransform& t)
{
    if (t.type() <= QTransform::TxTranslate)
        return 1;
    if (t.type() == QTransform::TxScale)
        return std::max(std::abs(t.m11()), std::abs(t.m22()));
    const double x1 = t.m11() * t.m11() + t.m21() * t.m21();
    const double y1 = t.m12() * t.m12() + t.m22() * t.m22();
    const double x2 = t.m11() * t.m11() + t.m12() * t.m12();
    const double y2 = t.m21() * t.m21() + t.m22() * t.m22();
    return std::abs(x1 - y1) > std::abs(x2 - y2) ? std::sqrt(std::max(x1, y1)) : std::sqrt(std::max(x2, y2));
}

struct WaterBezier {
    double x1, y1, x2, y2, x3, y3, x4, y4;

    void split(WaterBezier* first, WaterBezier* second) const
    {
        const double cx = (x2 + x3) * .5;
        const double cy = (y2 + y3) * .5;
        const WaterBezier b = *this;
        first->x1 = b.x1;
        first->y1 = b.y1;
        first->x2 = (b.x1 + b.x2) * .5;
        first->y2 = (b.y1 + b.y2) * .5;
        second->x4 = b.x4;
        second->y4 = b.y4;
        second->x3 = (b.x3 + b.x4) * .5;
        second->y3 = (b.y3 + b.y4) * .5;
        first->x3 = (first->x2 + cx) * .5;
        first->y3 = (first->y2 + cy) * .5;
        second->x2 = (second->x3 + cx) * .5;
        second->y2 = (second->y3 + cy) * .5;
        first->x4 = second->x1 = (first->x3 + second->x2) * .5;
        first->y4 = second->y1 = (first->y3 + second->y2) * .5;
    }
};

// A cubic's points by Qt's own halving, at most nine times: a large curve
// until flat within `threshold` as Qt judges it; a small one by its true
// flatness. The points are a subset of those Qt makes, so most edges stay
// exactly where Qt's painter puts them.
template<typename Add> void waterFlatten(const WaterBezier& curve, double threshold, Add&& add)
{
    WaterBezier beziers[10];
    int levels[10];
    beziers[0] = curve;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        WaterBezier* b = &beziers[top];
        const double y4y1 = b->y4 - b->y1;
        const double x4x1 = b->x4 - b->x1;
        double l = std::abs(x4x1) + std::abs(y4y1);
        double d;
        if (l > 1.) {
            d = std::abs(x4x1 * (b->y1 - b->y2) - y4y1 * (b->x1 - b->x2))
                + std::abs(x4x1 * (b->y1 - b->y3) - y4y1 * (b->x1 - b->x3));
        } else if (l > 1e-3 * threshold) {
            // A small curve: its control points' distances from its chord,
            // within half the threshold. Qt halves small curves until their
            // control points lie close to their start, however straight,
            // which makes several times the lines with no better shape.
            d = 2
                * (std::abs(x4x1 * (b->y1 - b->y2) - y4y1 * (b->x1 - b->x2))
                   + std::abs(x4x1 * (b->y1 - b->y3) - y4y1 * (b->x1 - b->x3)))
                / std::hypot(x4x1, y4y1);
            l = 1.;
        } else {
            d = std::abs(b->x1 - b->x2) + std::abs(b->y1 - b->y2) + std::abs(b->x1 - b->x3) + std::abs(b->y1 - b->y3);
            l = 1.;
        }
        if (d < threshold * l || levels[top] == 0) {
            add(QPointF(b->x4, b->y4));
            --top;
        } else {
            b->split(b + 1, b);
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

// One channel times `a` out of 255 for all four at once, as Qt's BYTE_MUL.
inline QRgb waterByteMul(QRgb x, uint32_t a)
{
    uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0xff00ff00ff00ffull) + 0x80008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return QRgb(uint32_t(t) | uint32_t(t >> 24));
}

// The colour as Qt's raster engine makes it for a brush at `opacity`.
QRgb waterSolid(const QColor& colour, double opacity)
{
    QRgba64 rgba = colour.rgba64();
    const int alpha = int(std::lround(opacity * 256));
    if (alpha != 256)
        rgba.setAlpha(quint16(uint32_t(rgba.alpha()) * uint32_t(alpha) / 256));
    return rgba.premultiplied().toArgb32();
}

// Floor and ceiling without a library call (the build targets no SSE4.1).
inline int waterFloor(double x)
{
    const int i = int(x);
    return i - (x < double(i) ? 1 : 0);
}

inline int waterCeil(double x)
{
    const int i = int(x);
    return i + (x > double(i) ? 1 : 0);
}

// Areas in cells are fixed point, 1 << 16 a whole pixel: the running sums
// along a row are then integer additions, and each edge's parts in a row
// add up to its exact winding, so nothing leaks along the row.
constexpr double waterCellOne = 65536;

inline int32_t waterCellArea(double area)
{
    const double scaled = area * waterCellOne;
    return int32_t(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

// A raster's working buffers, one set a thread: one raster draws at a time.
struct WaterRasterBuffers {
    std::vector<QPointF> points;
    std::vector<int> contourEnds;
    std::vector<int32_t> cells;
    std::vector<uint64_t> rowBlocks;
    std::vector<int32_t> sums;
    std::vector<int> coverages;
    std::vector<uint8_t> clip;
};

WaterRasterBuffers& waterRasterBuffers()
{
    thread_local WaterRasterBuffers buffers;
    return buffers;
}

// Round strokes as Qt's stroker makes them; the stroker and its buffers
// kept for the thread.
QPainterPathStroker& waterRoundStroker()
{
    thread_local QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker;
}

} // namespace

WaterRaster::WaterRaster(QImage& image)
    : m_image(image)
    , m_bits(image.bits())
    , m_stride(size_t(image.bytesPerLine()))
    , m_points(waterRasterBuffers().points)
    , m_contourEnds(waterRasterBuffers().contourEnds)
    , m_cells(waterRasterBuffers().cells)
    , m_rowBlocks(waterRasterBuffers().rowBlocks)
    , m_sums(waterRasterBuffers().sums)
    , m_coverages(waterRasterBuffers().coverages)
    , m_clip(waterRasterBuffers().clip)
{
    m_points.clear();
    m_contourEnds.clear();
}

void WaterRaster::addPoint(QPointF pixel)
{
    // Qt's outlines hold 26.6 fixed point, rounded as qRound does.
    const auto fixed = [](double v) {
        const double scaled = v * 64;
        return double(scaled >= 0 ? int(scaled + 0.5) : int(scaled - 0.5)) * (1.0 / 64);
    };
    m_points.emplace_back(fixed(pixel.x()), fixed(pixel.y()));
}

void WaterRaster::closeContour()
{
    if (int(m_points.size()) - m_contourStart >= 2)
        m_contourEnds.push_back(int(m_points.size()));
    else
        m_points.resize(size_t(m_contourStart));
    m_contourStart = int(m_points.size());
}

namespace {

// `path` flattened as Qt's outline mapper does it, in the path's own
// coordinates: each point to `add`, each subpath begun by `close`.
template<typename Add, typename Close>
void waterFlattenPath(const QPainterPath& path, double threshold, Add&& add, Close&& close)
{
    QPointF last;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            close();
            last = QPointF(e.x, e.y);
            add(last);
            break;
        case QPainterPath::LineToElement:
            last = QPointF(e.x, e.y);
            add(last);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element& c2 = path.elementAt(i + 1);
            const QPainterPath::Element& end = path.elementAt(i + 2);
            waterFlatten(WaterBezier{last.x(), last.y(), e.x, e.y, c2.x, c2.y, end.x, end.y}, threshold, add);
            last = QPointF(end.x, end.y);
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    close();
}

double waterRasterThreshold(const QTransform& toPixels)
{
    const double scale = waterRasterScale(toPixels);
    return scale == 0 ? 0.25 : 0.25 / scale;
}

// Round strokes as Qt's stroker makes them.
QPainterPath waterStroke(const QPainterPath& path, double width)
{
    QPainterPathStroker& stroker = waterRoundStroker();
    stroker.setWidth(width);
    return stroker.createStroke(path);
}

// An ellipse's outline about its centre, filled or stroked, flattened for
// one curve tolerance. The figure's hands, feet, eyes and cheeks keep their
// sizes from frame to frame and only move, and flattening is the same
// wherever a shape stands: each is flattened once.
struct WaterEllipseOutline {
    double rx = 0;
    double ry = 0;
    double width = 0;
    double threshold = 0;
    std::vector<QPointF> points;
    std::vector<int> ends;
    // The lookup that last used it.
    uint64_t used = 0;
};

// The tolerance rounded down to one of eight steps a halving: a squash
// that scales the figure a little keeps the outlines already made, which
// are then a little finer than needed, never coarser.
double waterEllipseThreshold(double threshold)
{
    if (!(threshold > 0))
        return threshold;
    return std::exp2(std::floor(std::log2(threshold) * 8) / 8);
}

const WaterEllipseOutline& waterEllipseOutline(double rx, double ry, double width, double threshold)
{
    thread_local std::vector<WaterEllipseOutline> made;
    thread_local uint64_t lookups = 0;
    ++lookups;
    threshold = waterEllipseThreshold(threshold);
    for (WaterEllipseOutline& each : made) {
        if (each.rx == rx && each.ry == ry && each.width == width && each.threshold == threshold) {
            each.used = lookups;
            return each;
        }
    }
    // A blink makes new ones each frame: a few dozen are kept, the one
    // unused longest made over, its room reused.
    if (made.size() < 48)
        made.emplace_back();
    WaterEllipseOutline& outline = *std::min_element(
        made.begin(), made.end(), [](const auto& a, const auto& b) { return a.used < b.used; });
    outline.rx = rx;
    outline.ry = ry;
    outline.width = width;
    outline.threshold = threshold;
    outline.used = lookups;
    outline.points.clear();
    outline.ends.clear();
    QPainterPath path;
    path.addEllipse(QRectF(-rx, -ry, 2 * rx, 2 * ry));
    if (width > 0)
        path = waterStroke(path, width);
    size_t start = 0;
    waterFlattenPath(
        path, threshold, [&](QPointF p) { outline.points.push_back(p); },
        [&] {
            if (outline.points.size() - start >= 2)
                outline.ends.push_back(int(outline.points.size()));
            else
                outline.points.resize(start);
            start = outline.points.size();
        });
    return outline;
}

} // namespace

void WaterRaster::addOutline(const QPainterPath& path, const QTransform& toPixels)
{
    // An affine map: the figure has no perspective.
    const double m11 = toPixels.m11(), m12 = toPixels.m12(), m21 = toPixels.m21(), m22 = toPixels.m22();
    const double dx = toPixels.dx(), dy = toPixels.dy();
    waterFlattenPath(
        path, waterRasterThreshold(toPixels),
        [&](QPointF p) { addPoint(QPointF(m11 * p.x() + m21 * p.y() + dx, m12 * p.x() + m22 * p.y() + dy)); },
        [&] { closeContour(); });
}

void WaterRaster::addEllipse(const QRectF& rect, double width)
{
    const WaterEllipseOutline& outline =
        waterEllipseOutline(rect.width() / 2, rect.height() / 2, width, waterRasterThreshold(transform));
    const QPointF centre = rect.center();
    const double m11 = transform.m11(), m12 = transform.m12(), m21 = transform.m21(), m22 = transform.m22();
    const double dx = transform.dx(), dy = transform.dy();
    closeContour();
    size_t start = 0;
    for (const int end : outline.ends) {
        for (size_t i = start; i < size_t(end); ++i) {
            const QPointF p = centre + outline.points[i];
            addPoint(QPointF(m11 * p.x() + m21 * p.y() + dx, m12 * p.x() + m22 * p.y() + dy));
        }
        closeContour();
        start = size_t(end);
    }
}

void WaterRaster::clearEdges()
{
    m_points.clear();
    m_contourEnds.clear();
    m_contourStart = 0;
}

template<typename Each> void WaterRaster::cover(bool oddEven, Each&& each)
{
    closeContour();
    if (m_points.empty()) {
        clearEdges();
        return;
    }
    double left = m_points.front().x();
    double right = left;
    double top = m_points.front().y();
    double bottom = top;
    for (const QPointF& p : m_points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const int imageWidth = m_image.width();
    // The shape's columns on the image; the cells are laid out over them
    // alone, so a small shape works in a small stretch of memory.
    const int x0 = waterFloor(std::clamp(left, 0.0, double(imageWidth)));
    const int width = waterCeil(std::clamp(right, 0.0, double(imageWidth))) - x0;
    const int y0 = waterFloor(std::clamp(top, 0.0, double(m_image.height())));
    const int y1 = waterCeil(std::clamp(bottom, 0.0, double(m_image.height())));
    if (imageWidth <= 0 || y1 <= y0) {
        clearEdges();
        return;
    }
    m_painted |= QRect(x0, y0, width, y1 - y0);
    // The cells stay clear between shapes: only those an edge touched are
    // read, and they are cleared as they are read.
    const size_t stride = size_t(width) + 2;
    if (m_cells.size() < stride * size_t(y1 - y0))
        m_cells.resize(stride * size_t(y1 - y0), 0);
    int32_t* cells = m_cells.data();
    // The columns that edges touched, row by row.
    // A bit for each block of cells, at most 64 blocks a row: the blocks no
    // edge touched are passed over whole.
    int shift = 3;
    while ((int(stride) - 1) >> shift >= 64)
        ++shift;
    m_rowBlocks.assign(size_t(y1 - y0), 0);
    const auto touch = [&](int y, int lo, int hi) {
        const int from = lo >> shift;
        const int to = hi >> shift;
        m_rowBlocks[size_t(y - y0)] |= (to >= 63 ? ~uint64_t(0) : (uint64_t(2) << to) - 1) & ~((uint64_t(1) << from) - 1);
    };
    const double maxX = imageWidth;
    // One edge within the columns: the signed area it leaves in each cell
    // it crosses, and the winding it adds to the cells after them.
    const auto piece = [&](QPointF a, QPointF b) {
        double ax = std::clamp(a.x(), 0.0, maxX) - x0;
        double bx = std::clamp(b.x(), 0.0, maxX) - x0;
        double ay = a.y();
        double by = b.y();
        if (ay == by)
            return;
        double dir = 1;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
            dir = -1;
        }
        const int first = std::max(y0, waterFloor(ay));
        const int last = std::min(y1, waterCeil(by));
        if (last - first == 1 && ay >= first && by <= last) {
            // Most edges of a finely flattened curve lie within one cell.
            const int loI = waterFloor(std::min(ax, bx));
            if (waterCeil(std::max(ax, bx)) <= loI + 1) {
                const double d = (by - ay) * dir;
                const double mid = 0.5 * (ax + bx) - loI;
                int32_t* row = cells + size_t(first - y0) * stride;
                const int32_t whole = waterCellArea(d);
                const int32_t part = waterCellArea(d - d * mid);
                row[loI] += part;
                row[loI + 1] += whole - part;
                touch(first, loI, loI + 1);
                return;
            }
        }
        const double dxdy = (bx - ax) / (by - ay);
        double x = ax;
        // Stepping x row by row can round a hair past the shape's columns,
        // which would reach a cell outside the row.
        const double columns = width;
        if (ay < y0)
            x = std::clamp(x + (y0 - ay) * dxdy, 0.0, columns);
        for (int y = first; y < last; ++y) {
            int32_t* row = cells + size_t(y - y0) * stride;
            const double dy = std::min(double(y + 1), by) - std::max(double(y), ay);
            const double xnext = std::clamp(x + dxdy * dy, 0.0, columns);
            const double d = dy * dir;
            const int32_t whole = waterCellArea(d);
            const double lo = std::min(x, xnext);
            const double hi = std::max(x, xnext);
            const int loI = waterFloor(lo);
            const double loFloor = loI;
            const int hiI = waterCeil(hi);
            const double hiCeil = hiI;
            if (hiI <= loI + 1) {
                const double mid = 0.5 * (x + xnext) - loFloor;
                const int32_t part = waterCellArea(d - d * mid);
                row[loI] += part;
                row[loI + 1] += whole - part;
                touch(y, loI, loI + 1);
            } else {
                const double s = 1.0 / (hi - lo);
                const double loF = lo - loFloor;
                const double a0 = 0.5 * s * (1.0 - loF) * (1.0 - loF);
                const double hiF = hi - hiCeil + 1.0;
                const double am = 0.5 * s * hiF * hiF;
                // The last cell takes what the others leave of the whole.
                int32_t used = waterCellArea(d * a0);
                row[loI] += used;
                if (hiI == loI + 2) {
                    const int32_t next = waterCellArea(d * (1.0 - a0 - am));
                    row[loI + 1] += next;
                    used += next;
                } else {
                    const double a1 = s * (1.5 - loF);
                    const int32_t second = waterCellArea(d * (a1 - a0));
                    row[loI + 1] += second;
                    used += second;
                    const int32_t each = waterCellArea(d * s);
                    for (int xi = loI + 2; xi < hiI - 1; ++xi)
                        row[xi] += each;
                    used += each * (hiI - loI - 3);
                    const double a2 = a1 + (hiI - loI - 3) * s;
                    const int32_t before = waterCellArea(d * (1.0 - a2 - am));
                    row[hiI - 1] += before;
                    used += before;
                }
                row[hiI] += whole - used;
                touch(y, loI, hiI);
            }
            x = xnext;
        }
    };
    // An edge is cut where it leaves the columns; beyond them it runs along
    // their border, where its winding still counts.
    const auto line = [&](QPointF a, QPointF b) {
        double cuts[2];
        int count = 0;
        for (const double edge : {0.0, maxX}) {
            if ((a.x() - edge) * (b.x() - edge) < 0)
                cuts[count++] = (edge - a.x()) / (b.x() - a.x());
        }
        if (count == 2 && cuts[0] > cuts[1])
            std::swap(cuts[0], cuts[1]);
        QPointF from = a;
        for (int i = 0; i < count; ++i) {
            const QPointF at = a + (b - a) * cuts[i];
            piece(from, at);
            from = at;
        }
        piece(from, b);
    };
    int start = 0;
    for (int end : m_contourEnds) {
        for (int i = start; i < end; ++i)
            line(m_points[size_t(i)], m_points[size_t(i + 1 < end ? i + 1 : start)]);
        start = end;
    }
    clearEdges();

    // A pixel's coverage (0 ... 255) from its running sum of signed area;
    // Qt's rasteriser rounds the areas up. Straight arithmetic, so that the
    // loops over a run of cells run on vectors.
    const auto coverageOf = [oddEven](int32_t sum) {
        int32_t v = sum < 0 ? -sum : sum;
        if (oddEven) {
            v &= 2 * int32_t(waterCellOne) - 1;
            v = std::min(v, 2 * int32_t(waterCellOne) - v);
        } else {
            v = std::min(v, int32_t(waterCellOne));
        }
        return std::min((v * 256 + int32_t(0.98 * waterCellOne)) >> 16, 255);
    };
    if (m_sums.size() < stride) {
        m_sums.resize(stride);
        m_coverages.resize(stride);
    }
    int32_t* sums = m_sums.data();
    int* coverages = m_coverages.data();
    for (int y = y0; y < y1; ++y) {
        const uint64_t blocks = m_rowBlocks[size_t(y - y0)];
        if (blocks == 0)
            continue;
        const int firstBlock = std::countr_zero(blocks);
        const int lastBlock = 63 - std::countl_zero(blocks);
        int32_t* row = cells + size_t(y - y0) * stride;
        int32_t sum = 0;
        // Runs of one coverage, handed on whole.
        int runStart = firstBlock << shift;
        int runCoverage = 0;
        const auto extend = [&](int x, int coverage) {
            if (coverage != runCoverage) {
                if (runCoverage != 0)
                    each(x0 + runStart, y, x - runStart, uint32_t(runCoverage));
                runStart = x;
                runCoverage = coverage;
            }
        };
        for (int b = firstBlock; b <= lastBlock;) {
            const int from = b << shift;
            if (!(blocks >> b & 1)) {
                // Untouched: the winding holds across the block.
                extend(from, coverageOf(sum));
                ++b;
                continue;
            }
            // The touched blocks from here on, as one stretch of cells.
            int next = b + 1;
            while (next <= lastBlock && (blocks >> next & 1))
                ++next;
            const int count = std::min(next << shift, int(stride)) - from;
            int32_t* stretch = row + from;
            for (int i = 0; i < count; ++i) {
                sum += stretch[i];
                sums[i] = sum;
            }
            std::fill_n(stretch, count, 0);
            const int shown = std::clamp(width - from, 0, count);
            for (int i = 0; i < shown; ++i)
                coverages[i] = coverageOf(sums[i]);
            for (int i = 0; i < shown; ++i)
                extend(from + i, coverages[i]);
            b = next;
        }
        const int end = std::min((lastBlock + 1) << shift, width);
        if (runCoverage != 0 && end > runStart)
            each(x0 + runStart, y, end - runStart, uint32_t(runCoverage));
        // Beyond the last touched block the winding holds to the edge.
        if (end < width) {
            const int coverage = coverageOf(sum);
            if (coverage != 0)
                each(x0 + end, y, width - end, uint32_t(coverage));
        }
    }
}

void WaterRaster::paint(const QColor& colour, bool oddEven,
                        const std::function<void(QRgb* out, int x, int y, int count)>* interior)
{
    const QRgb solid = waterSolid(colour, opacity);
    if (solid == 0) {
        clearEdges();
        return;
    }
    const bool opaque = qAlpha(solid) == 255;
    cover(oddEven, [&](int x, int y, int length, uint32_t coverage) {
        QRgb* out = reinterpret_cast<QRgb*>(m_bits + size_t(y) * m_stride) + x;
        if (m_clipped) {
            // Qt's antialiased clip: the two coverages multiplied.
            for (int i = 0; i < length; ++i) {
                const QPoint p(x + i, y);
                if (!m_clipArea.contains(p))
                    continue;
                const uint32_t product = coverage * m_clip[size_t(y - m_clipArea.top()) * size_t(m_clipArea.width())
                                                           + size_t(p.x() - m_clipArea.left())];
                const uint32_t clipped = (product + (product >> 8) + 0x80) >> 8;
                if (clipped == 0)
                    continue;
                const QRgb source = clipped == 255 ? solid : waterByteMul(solid, clipped);
                out[i] = source + waterByteMul(out[i], 255 - qAlpha(source));
            }
            return;
        }
        if (coverage == 255 && interior) {
            (*interior)(out, x, y, length);
            return;
        }
        if (coverage == 255 && opaque) {
            std::fill_n(out, length, solid);
            return;
        }
        const QRgb source = coverage == 255 ? solid : waterByteMul(solid, coverage);
        const uint32_t keep = 255 - qAlpha(source);
        for (int i = 0; i < length; ++i)
            out[i] = source + waterByteMul(out[i], keep);
    });
}

void WaterRaster::setClip(const QPainterPath& path)
{
    addOutline(path, transform);
    QPolygonF outline(qsizetype(m_points.size()));
    std::copy(m_points.begin(), m_points.end(), outline.begin());
    m_clipArea = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(m_image.rect());
    m_clip.assign(size_t(std::max(m_clipArea.width(), 0)) * size_t(std::max(m_clipArea.height(), 0)), 0);
    m_clipped = true;
    cover(path.fillRule() == Qt::OddEvenFill, [&](int x, int y, int length, uint32_t coverage) {
        for (int i = 0; i < length; ++i) {
            if (m_clipArea.contains(QPoint(x + i, y)))
                m_clip[size_t(y - m_clipArea.top()) * size_t(m_clipArea.width()) + size_t(x + i - m_clipArea.left())] =
                    uint8_t(coverage);
        }
    });
}

void WaterRaster::clearClip()
{
    m_clipped = false;
}

void WaterRaster::fill(const QPainterPath& path, const QColor& colour)
{
    addOutline(path, transform);
    paint(colour, path.fillRule() == Qt::OddEvenFill);
}

void WaterRaster::fill(const QPainterPath& path, const QColor& edge,
                       const std::function<void(QRgb* out, int x, int y, int count)>& interior)
{
    addOutline(path, transform);
    paint(edge, path.fillRule() == Qt::OddEvenFill, &interior);
}

void WaterRaster::fill(const QPointF* points, int count, const QColor& colour)
{
    closeContour();
    for (int i = 0; i < count; ++i)
        addPoint(transform.map(points[i]));
    paint(colour, true);
}

void WaterRaster::fillEllipse(QPointF centre, double rx, double ry, const QColor& colour)
{
    fillEllipse(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), colour);
}

void WaterRaster::fillEllipse(const QRectF& rect, const QColor& colour)
{
    addEllipse(rect, 0);
    // Qt fills an ellipse by the odd-even rule.
    paint(colour, true);
}

void WaterRaster::stroke(const QPainterPath& path, const QColor& colour, double width)
{
    addOutline(waterStroke(path, width), transform);
    paint(colour, false);
}

void WaterRaster::strokeEllipse(const QRectF& rect, const QColor& colour, double width)
{
    addEllipse(rect, width);
    paint(colour, false);
}

void WaterRaster::strokePolyline(const QPointF* points, int count, const QColor& colour, double width)
{
    if (count < 2)
        return;
    // One path kept for the thread's polylines: cleared, it keeps its room.
    thread_local QPainterPath path;
    path.clear();
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    stroke(path, colour, width);
}

void WaterRaster::strokeLine(QPointF from, QPointF to, const QColor& colour, double width)
{
    const QPointF points[] = {from, to};
    strokePolyline(points, 2, colour, width);
}

} // namespace Features::WaterReminder
