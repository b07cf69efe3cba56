#include "Features/ScreenText/AnnotationRenderer.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Features::ScreenText {

namespace {

constexpr double annotationRendererPi = 3.14159265358979323846;

QRectF annotationRendererNormalised(const QRectF& rect)
{
    return rect.normalized();
}

// One box blur pass along rows (`step` 1) or columns (`step` = width) of a
// single-channel plane, edges clamped.
void annotationRendererBoxPass(std::vector<float>& plane, int width, int height, int radius, bool rows)
{
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    std::vector<float> line(static_cast<size_t>(length));
    const float span = float(2 * radius + 1);
    for (int index = 0; index < lines; ++index) {
        const auto at = [&](int position) -> float& {
            return rows ? plane[size_t(index) * size_t(width) + size_t(position)]
                        : plane[size_t(position) * size_t(width) + size_t(index)];
        };
        for (int position = 0; position < length; ++position)
            line[size_t(position)] = at(position);
        float sum = 0;
        for (int offset = -radius; offset <= radius; ++offset)
            sum += line[size_t(std::clamp(offset, 0, length - 1))];
        for (int position = 0; position < length; ++position) {
            at(position) = sum / span;
            sum += line[size_t(std::clamp(position + radius + 1, 0, length - 1))];
            sum -= line[size_t(std::clamp(position - radius, 0, length - 1))];
        }
    }
}

// The text's soft shadow: its glyphs' alpha blurred by three box passes,
// black at 0.45, no offset.
void annotationRendererTextShadow(QPainter& painter, const QFont& font, const QPointF& at, const QString& text,
                                  qreal size)
{
    const int radius = std::max(1, int(std::lround(size * 0.125)));
    const int margin = 3 * radius + 1;
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
    const int width = int(std::ceil(bounds.width())) + 2 * margin;
    const int height = int(std::ceil(bounds.height())) + 2 * margin;
    if (width <= 0 || height <= 0 || qint64(width) * height > 64LL * 1024 * 1024)
        return;
    QImage glyphs(width, height, QImage::Format_Alpha8);
    glyphs.fill(0);
    {
        QPainter glyphPainter(&glyphs);
        glyphPainter.setRenderHint(QPainter::TextAntialiasing);
        glyphPainter.setFont(font);
        glyphPainter.setPen(Qt::black);
        glyphPainter.drawText(QRectF(margin, margin, bounds.width() + 1, bounds.height() + 1),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    std::vector<float> plane(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = glyphs.constScanLine(y);
        for (int x = 0; x < width; ++x)
            plane[size_t(y) * size_t(width) + size_t(x)] = row[x];
    }
    for (int pass = 0; pass < 3; ++pass) {
        annotationRendererBoxPass(plane, width, height, radius, true);
        annotationRendererBoxPass(plane, width, height, radius, false);
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = std::clamp(int(std::lround(plane[size_t(y) * size_t(width) + size_t(x)] * 0.45f)), 0, 255);
            row[x] = qRgba(0, 0, 0, alpha);
        }
    }
    painter.drawImage(at - QPointF(margin, margin), shadow);
}

void annotationRendererDraw(QPainter& painter, QImage& canvas, const Annotation& mark)
{
    const QColor colour = Annotation::colourValue(mark.colour);
    const qreal width = mark.lineWidth;
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (const auto* arrow = std::get_if<Annotation::Arrow>(&mark.kind)) {
        const qreal angle = std::atan2(arrow->to.y() - arrow->from.y(), arrow->to.x() - arrow->from.x());
        const qreal head = AnnotationRenderer::headLength(width);
        const QPointF shaftEnd = arrow->to - 0.8 * head * QPointF(std::cos(angle), std::sin(angle));
        painter.drawLine(arrow->from, shaftEnd);
        const qreal spread = annotationRendererPi / 7;
        QPainterPath triangle;
        triangle.setFillRule(Qt::WindingFill);
        triangle.moveTo(arrow->to);
        triangle.lineTo(arrow->to - head * QPointF(std::cos(angle - spread), std::sin(angle - spread)));
        triangle.lineTo(arrow->to - head * QPointF(std::cos(angle + spread), std::sin(angle + spread)));
        triangle.closeSubpath();
        painter.fillPath(triangle, colour);
    } else if (const auto* box = std::get_if<Annotation::Rectangle>(&mark.kind)) {
        // The whole stroke lies inside the rectangle.
        painter.drawRect(annotationRendererNormalised(box->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    } else if (const auto* pen = std::get_if<Annotation::Pen>(&mark.kind)) {
        if (!pen->points.isEmpty())
            painter.drawPolyline(pen->points.constData(), int(pen->points.size()));
    } else if (const auto* highlight = std::get_if<Annotation::Highlight>(&mark.kind)) {
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(annotationRendererNormalised(highlight->rect), QColor::fromRgbF(1.0f, 0.84f, 0.1f, 0.6f));
    } else if (const auto* text = std::get_if<Annotation::Text>(&mark.kind)) {
        const qreal size = AnnotationRenderer::textSize(width);
        QFont font = QGuiApplication::font();
        font.setPixelSize(std::max(1, int(std::lround(size))));
        font.setWeight(QFont::DemiBold);
        annotationRendererTextShadow(painter, font, text->at, text->text, size);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRectF(text->at, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         text->text);
    } else if (const auto* redact = std::get_if<Annotation::Redact>(&mark.kind)) {
        painter.fillRect(annotationRendererNormalised(redact->rect), Qt::black);
    } else if (const auto* pixelate = std::get_if<Annotation::Pixelate>(&mark.kind)) {
        // Samples the picture as drawn so far, so the painter lets go first.
        QPaintDevice* device = painter.device();
        painter.restore();
        painter.end();
        AnnotationRenderer::pixelate(canvas, pixelate->rect);
        painter.begin(device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        return;
    }
    painter.restore();
}

} // namespace

qreal AnnotationRenderer::headLength(qreal lineWidth)
{
    return std::max(4 * lineWidth, qreal(18));
}

qreal AnnotationRenderer::textSize(qreal lineWidth)
{
    return std::max(4 * lineWidth, qreal(18));
}

qreal AnnotationRenderer::blockSize(const QRectF& rect)
{
    const QRectF region = rect.normalized();
    return std::max(std::min(region.width(), region.height()) / 6, qreal(12));
}

void AnnotationRenderer::pixelate(QImage& image, const QRectF& rect)
{
    if (image.isNull() || image.depth() != 32)
        return;
    const QRectF region = rect.normalized();
    const QRect crop(QPoint(int(std::floor(region.left())), int(std::floor(region.top()))),
                     QPoint(int(std::ceil(region.right())) - 1, int(std::ceil(region.bottom())) - 1));
    const QRect target = crop.intersected(image.rect());
    if (target.isEmpty())
        return;
    const qreal block = blockSize(region);
    const QPointF centre(crop.left() + crop.width() / 2.0, crop.top() + crop.height() / 2.0);
    const int width = image.width();
    const int height = image.height();

    // The pixels whose centres fall in cell `index` along one axis.
    const auto cellOf = [block](int pixel, qreal middle) { return int(std::floor((pixel + 0.5 - middle) / block)); };
    const auto firstPixel = [block](int index, qreal middle) { return int(std::ceil(middle + index * block - 0.5)); };

    for (int row = cellOf(target.top(), centre.y()); row <= cellOf(target.bottom(), centre.y()); ++row) {
        const int top = firstPixel(row, centre.y());
        const int bottom = firstPixel(row + 1, centre.y());
        for (int column = cellOf(target.left(), centre.x()); column <= cellOf(target.right(), centre.x()); ++column) {
            const int left = firstPixel(column, centre.x());
            const int right = firstPixel(column + 1, centre.x());
            if (right <= left || bottom <= top)
                continue;
            quint64 sums[4] = {0, 0, 0, 0};
            for (int y = top; y < bottom; ++y) {
                const uchar* line = image.constScanLine(std::clamp(y, 0, height - 1));
                for (int x = left; x < right; ++x) {
                    const uchar* pixel = line + 4 * std::clamp(x, 0, width - 1);
                    sums[0] += pixel[0];
                    sums[1] += pixel[1];
                    sums[2] += pixel[2];
                    sums[3] += pixel[3];
                }
            }
            const quint64 count = quint64(right - left) * quint64(bottom - top);
            uchar average[4];
            for (int channel = 0; channel < 4; ++channel)
                average[channel] = uchar((sums[channel] + count / 2) / count);
            const int fillTop = std::max(top, target.top());
            const int fillBottom = std::min(bottom - 1, target.bottom());
            const int fillLeft = std::max(left, target.left());
            const int fillRight = std::min(right - 1, target.right());
            for (int y = fillTop; y <= fillBottom; ++y) {
                uchar* line = image.scanLine(y);
                for (int x = fillLeft; x <= fillRight; ++x)
                    std::copy(average, average + 4, line + 4 * x);
            }
        }
    }
}

std::optional<QImage> AnnotationRenderer::render(const QImage& image, const QList<Annotation>& marks)
{
    if (image.isNull())
        return std::nullopt;
    QImage canvas = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull())
        return std::nullopt;
    // Detached from `image`, whatever format it came in; drawn in sRGB
    // (an untagged capture is taken as sRGB already).
    canvas.detach();
    const QColorSpace sRgb(QColorSpace::SRgb);
    if (canvas.colorSpace().isValid() && canvas.colorSpace() != sRgb)
        canvas.convertToColorSpace(sRgb);
    QPainter painter(&canvas);
    if (!painter.isActive())
        return std::nullopt;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Annotation& mark : marks) {
        if (mark.isDrawable())
            annotationRendererDraw(painter, canvas, mark);
    }
    painter.end();
    return canvas;
}

} // namespace Features::ScreenText
