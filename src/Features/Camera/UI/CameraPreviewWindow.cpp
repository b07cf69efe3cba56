#include "Features/Camera/UI/CameraPreviewWindow.h"

#include "Features/Camera/CameraPreviewGeometry.h"
#include "UI/Kit/Symbols.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>

namespace Features::Camera {

namespace {

const QColor cameraPreviewBackdrop = QColor::fromRgbF(0.12f, 0.12f, 0.12f);

} // namespace

CameraPreviewWindow::CameraPreviewWindow(Platform::OwnWindows& windows, QWidget* parent)
    : NonActivatingPanel(windows, parent)
{
    init();
}

CameraPreviewWindow::CameraPreviewWindow(Platform::OwnWindows& windows, bool seeThroughShows, QWidget* parent)
    : NonActivatingPanel(windows, seeThroughShows, parent)
{
    init();
}

void CameraPreviewWindow::init()
{
    setObjectName(QStringLiteral("cameraPreview"));
    setWindowTitle(QStringLiteral("Camera Preview"));
    setMinimumSize(CameraPreviewGeometry::smallest);
    setCornerRadius(CameraPreviewGeometry::cornerRadius(size(), m_shape));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("cameraPreviewClose"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(UI::Symbols::tinted(QStringLiteral("xmark.circle.fill"), Qt::white, 20, devicePixelRatioF()));
    m_close->setIconSize({20, 20});
    m_close->setAccessibleName(QStringLiteral("Close the camera preview"));
    m_close->setToolTip(m_close->accessibleName());
    m_close->hide();
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (onClose)
            onClose();
    });
}

void CameraPreviewWindow::setShape(CameraPreviewShape shape)
{
    m_shape = shape;
    setCornerRadius(CameraPreviewGeometry::cornerRadius(size(), m_shape));
    update();
}

void CameraPreviewWindow::showState(const CameraPreviewState& state)
{
    m_state = state;
    if (state.phase != CameraPreviewState::Phase::running)
        m_frame = QImage();
    update();
}

void CameraPreviewWindow::showFrame(const QImage& frame)
{
    if (m_state.phase != CameraPreviewState::Phase::running)
        return;
    m_frame = frame;
    update();
}

void CameraPreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal radius = CameraPreviewGeometry::cornerRadius(size(), m_shape);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(outline);
    painter.fillRect(rect(), cameraPreviewBackdrop);

    if (!m_frame.isNull()) {
        // Fill the shape without distortion, then mirror like a looking glass.
        const QSizeF covered = QSizeF(m_frame.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
        painter.save();
        painter.translate(width(), 0);
        painter.scale(-1, 1);
        painter.drawImage(target, m_frame);
        painter.restore();
    } else {
        const int symbolSize = 26;
        const QRect inner = rect().adjusted(28, 28, -28, -28);
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        const QString text = m_state.text();
        const QRect textBox = painter.fontMetrics().boundingRect(inner, Qt::AlignCenter | Qt::TextWordWrap, text);
        const int stackHeight = symbolSize + 8 + textBox.height();
        const int top = inner.y() + (inner.height() - stackHeight) / 2;
        QColor symbolColour(Qt::white);
        symbolColour.setAlphaF(0.7f);
        painter.drawPixmap(QRect(inner.x() + (inner.width() - symbolSize) / 2, top, symbolSize, symbolSize),
                           UI::Symbols::tinted(m_state.symbol(), symbolColour, symbolSize, devicePixelRatioF()));
        QColor textColour(Qt::white);
        textColour.setAlphaF(0.85f);
        painter.setPen(textColour);
        painter.drawText(QRect(inner.x(), top + symbolSize + 8, inner.width(), textBox.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    }

    painter.setClipping(false);
    QColor border(Qt::white);
    border.setAlphaF(0.25f);
    painter.strokePath(outline, QPen(border, 1));
}

void CameraPreviewWindow::resizeEvent(QResizeEvent* event)
{
    setCornerRadius(CameraPreviewGeometry::cornerRadius(size(), m_shape));
    m_close->setGeometry(CameraPreviewGeometry::closeButton(size()));
    NonActivatingPanel::resizeEvent(event);
}

void CameraPreviewWindow::enterEvent(QEnterEvent* event)
{
    m_close->show();
    NonActivatingPanel::enterEvent(event);
}

void CameraPreviewWindow::leaveEvent(QEvent* event)
{
    if (m_drag == Drag::none)
        m_close->hide();
    NonActivatingPanel::leaveEvent(event);
}

bool CameraPreviewWindow::onOutline(QPoint point) const
{
    const QPointF centre = QRectF(rect()).center();
    if (m_shape == CameraPreviewShape::circle)
        return width() / 2.0 - std::hypot(point.x() - centre.x(), point.y() - centre.y()) <= outlineBand;
    return point.x() < outlineBand || point.y() < outlineBand || point.x() >= width() - outlineBand
        || point.y() >= height() - outlineBand;
}

void CameraPreviewWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        NonActivatingPanel::mousePressEvent(event);
        return;
    }
    m_drag = onOutline(event->position().toPoint()) ? Drag::resize : Drag::move;
    m_pressOffset = event->globalPosition().toPoint() - pos();
}

void CameraPreviewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (m_drag == Drag::move)
        move(global - m_pressOffset);
    else if (m_drag == Drag::resize)
        setGeometry(CameraPreviewGeometry::resizedToward(geometry(), global, m_shape));
}

void CameraPreviewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag = Drag::none;
    if (!rect().contains(event->position().toPoint()))
        m_close->hide();
}

void CameraPreviewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (onMenu)
        onMenu(event->globalPos());
}

} // namespace Features::Camera
