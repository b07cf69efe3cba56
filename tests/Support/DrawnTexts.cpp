#include "Support/DrawnTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QWidget>

#include <limits>

namespace Tests {

namespace {

class TextRecordingEngine : public QPaintEngine {
public:
    explicit TextRecordingEngine(QList<DrawnText>& texts)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_texts(texts)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        m_texts.append({item.text(), item.font(), m_transform.mapRect(box)});
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

private:
    QList<DrawnText>& m_texts;
    QTransform m_transform;
};

// As large and as dense as the view, so type is laid out as on its screen.
class TextRecordingDevice : public QPaintDevice {
public:
    TextRecordingDevice(const QWidget& view, QList<DrawnText>& texts)
        : m_view(view)
        , m_engine(texts)
    {
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_view.width();
        case PdmHeight:
            return m_view.height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_view.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_view.logicalDpiY();
        case PdmWidthMM:
            return int(m_view.width() * 25.4 / m_view.logicalDpiX());
        case PdmHeightMM:
            return int(m_view.height() * 25.4 / m_view.logicalDpiY());
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget& m_view;
    mutable TextRecordingEngine m_engine;
};

} // namespace

QList<DrawnText> drawnTexts(QWidget& view)
{
    QList<DrawnText> texts;
    TextRecordingDevice device(view, texts);
    view.render(&device);
    return texts;
}

} // namespace Tests
