#include "Features/ColorPicker/UI/ColourLoupe.h"

#include "Platform/Capture/ScreenGrabber.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Features::ColorPicker {

namespace {

constexpr int colourLoupeFace = ColourLoupe::span * ColourLoupe::zoom;
constexpr int colourLoupeCaption = 22;
// Away from the pointer, so the loupe never covers the pixels it shows.
constexpr QPoint colourLoupeOffset{24, 24};

} // namespace

ColourLoupe::ColourLoupe(Platform::ScreenGrabber& grabber, Answer answer)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint)
    , m_grabber(grabber)
    , m_answer(std::move(answer))
{
    setObjectName(QStringLiteral("colourLoupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(colourLoupeFace, colourLoupeFace + colourLoupeCaption);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { finish(std::nullopt); });
}

ColourLoupe::~ColourLoupe()
{
    if (m_finished)
        return;
    m_finished = true;
    releaseKeyboard();
    releaseMouse();
    if (m_answer)
        std::exchange(m_answer, {})(std::nullopt);
}

void ColourLoupe::start()
{
    follow(QCursor::pos());
    show();
    grabMouse(Qt::CrossCursor);
    grabKeyboard();
    m_idle.start();
}

void ColourLoupe::follow(QPoint point)
{
    m_point = point;
    const QRect area(point - QPoint(span / 2, span / 2), QSize(span, span));
    const Base::Result<QImage> grabbed = m_grabber.grabArea(area);
    m_pixels = grabbed ? grabbed.value() : QImage();
    move(point + colourLoupeOffset);
    update();
}

std::optional<QColor> ColourLoupe::middle() const
{
    if (m_pixels.width() != span || m_pixels.height() != span)
        return std::nullopt;
    return m_pixels.pixelColor(span / 2, span / 2);
}

void ColourLoupe::mouseMoveEvent(QMouseEvent* event)
{
    m_idle.start();
    follow(event->globalPosition().toPoint());
}

void ColourLoupe::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        finish(std::nullopt);
        return;
    }
    follow(event->globalPosition().toPoint());
    const std::optional<QColor> colour = middle();
    if (!colour) {
        finish(std::nullopt);
        return;
    }
    const QColor rgb = colour->toRgb();
    finish(Core::PickedColor{QUuid::createUuid(), rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()});
}

void ColourLoupe::keyPressEvent(QKeyEvent* event)
{
    m_idle.start();
    if (event->key() == Qt::Key_Escape)
        finish(std::nullopt);
}

void ColourLoupe::finish(std::optional<Core::PickedColor> colour)
{
    if (m_finished)
        return;
    m_finished = true;
    m_idle.stop();
    releaseKeyboard();
    releaseMouse();
    hide();
    if (m_answer)
        std::exchange(m_answer, {})(colour);
    close();
}

void ColourLoupe::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(30, 30, 30));
    if (!m_pixels.isNull())
        painter.drawImage(QRect(0, 0, colourLoupeFace, colourLoupeFace), m_pixels);
    const QRect middleCell(span / 2 * zoom, span / 2 * zoom, zoom, zoom);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(middleCell.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(middleCell.adjusted(-2, -2, 1, 1));
    const std::optional<QColor> colour = middle();
    const QString text = colour ? Core::PickedColor{{}, colour->redF(), colour->greenF(), colour->blueF(), 1}
                                      .formatted(Core::PickedColor::Format::hex)
                                : QString();
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, colourLoupeFace, colourLoupeFace, colourLoupeCaption), Qt::AlignCenter, text);
}

} // namespace Features::ColorPicker
