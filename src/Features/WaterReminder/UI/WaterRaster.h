#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <vector>

class QImage;
class QPainterPath;

namespace Features::WaterReminder {

// Antialiased solid fills and round strokes straight into an
// ARGB32-premultiplied image, for the water figure's many small shapes. The
// geometry is Qt's (its ellipse curves, its stroker, its curve flattening
// and its 1/64-pixel grid), the coverage each pixel's exact area and the
// blending Qt's source-over; only Qt's costs for each shape (state, the
// banded rasteriser, the thread pool for long span lists) are left out.
class WaterRaster {
public:
    explicit WaterRaster(QImage& image);

    // From the shapes' coordinates to the image's pixels.
    QTransform transform;
    // The painter opacity, applied to each colour as Qt does.
    double opacity = 1;

    // `path` filled by its own fill rule.
    void fill(const QPainterPath& path, const QColor& colour);
    // The same, but its wholly covered runs are handed to `interior` (the
    // run's first pixel, where it starts, and how many) to colour.
    void fill(const QPainterPath& path, const QColor& edge,
              const std::function<void(QRgb* out, int x, int y, int count)>& interior);
    // A polygon filled by the odd-even rule.
    void fill(const QPointF* points, int count, const QColor& colour);
    void fillEllipse(QPointF centre, double rx, double ry, const QColor& colour);
    void fillEllipse(const QRectF& rect, const QColor& colour);

    // Stroked with round caps and joins, as Qt's paint engine strokes: in
    // the shapes' own coordinates.
    void stroke(const QPainterPath& path, const QColor& colour, double width);
    void strokeEllipse(const QRectF& rect, const QColor& colour, double width);
    void strokePolyline(const QPointF* points, int count, const QColor& colour, double width);
    void strokeLine(QPointF from, QPointF to, const QColor& colour, double width);

    // Later shapes only within `path`, antialiased as Qt clips.
    void setClip(const QPainterPath& path);
    void clearClip();

    // The pixels that shapes so far may have touched.
    QRect painted() const { return m_painted; }

private:
    // Adds `path`'s outline, flattened and mapped by `toPixels`, to the
    // edges of the next shape.
    void addOutline(const QPainterPath& path, const QTransform& toPixels);
    // An ellipse's outline, filled (`width` 0) or stroked, the same way.
    void addEllipse(const QRectF& rect, double width);
    void addPoint(QPointF pixel);
    void closeContour();
    // Each pixel's coverage (1 ... 255) by the edges gathered; clears them.
    template<typename Each> void cover(bool oddEven, Each&& each);
    // Rasterises the edges gathered and blends `colour` through their
    // coverage; clears them.
    void paint(const QColor& colour, bool oddEven,
               const std::function<void(QRgb* out, int x, int y, int count)>* interior = nullptr);
    void clearEdges();

    QImage& m_image;
    uchar* m_bits;
    size_t m_stride;
    // The contours of one shape in pixels, each closed, on Qt's 1/64 grid.
    // These working buffers are kept for the thread's next frame, so that
    // a frame allocates none once they have grown.
    std::vector<QPointF>& m_points;
    std::vector<int>& m_contourEnds;
    int m_contourStart = 0;
    // Signed area and winding by cell over one shape's columns and two more
    // a line; clear between shapes.
    std::vector<int32_t>& m_cells;
    std::vector<uint64_t>& m_rowBlocks;
    std::vector<int32_t>& m_sums;
    std::vector<int>& m_coverages;
    QRect m_painted;
    bool m_clipped = false;
    QRect m_clipArea;
    std::vector<uint8_t>& m_clip;
};

} // namespace Features::WaterReminder
