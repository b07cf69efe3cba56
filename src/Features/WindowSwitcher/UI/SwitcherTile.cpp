#include "Features/WindowSwitcher/UI/SwitcherTile.h"

#include "Features/WindowSwitcher/SwitcherLayout.h"
#include "Features/WindowSwitcher/UI/SwitcherIcons.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Features::WindowSwitcher {

namespace {

constexpr qreal tileRadius = 12;
constexpr qreal pictureRadius = 8;

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

SwitcherTile::SwitcherTile(const SwitcherItem& item, const QImage& picture, bool previews, Paintings* paintings,
                           QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_picture(picture)
    , m_icon(SwitcherIcons::icon(item.app))
    , m_previews(previews)
    , m_paintings(paintings)
{
    const SwitcherLayout::Metrics& metrics = SwitcherLayout::metrics(previews);
    setFixedSize(int(metrics.tileWidth), int(metrics.tileHeight + metrics.insetAbove));
    setAttribute(Qt::WA_Hover);
    setAccessibleName(item.accessibilityLabel());
}

QString SwitcherTile::mainLine() const
{
    return m_item.window && !m_item.window->title.isEmpty() ? m_item.window->title : m_item.app.name;
}

void SwitcherTile::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // A changed name stands in for an announcement of the new selection.
    setAccessibleName(m_item.accessibilityLabel() + (selected ? QStringLiteral(", selected") : QString()));
    update();
}

void SwitcherTile::paintPicture(QPainter& painter, const QRectF& area) const
{
    QPainterPath clip;
    clip.addRoundedRect(area, pictureRadius, pictureRadius);
    painter.save();
    painter.setClipPath(clip);
    if (!m_picture.isNull()) {
        QSizeF fitted = QSizeF(m_picture.size()) / 2;
        fitted.scale(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture);
    } else {
        painter.fillRect(area, withAlpha(palette().color(QPalette::WindowText), 0.06));
        painter.setOpacity(m_item.window && m_item.window->isMinimized ? 0.55 : 1);
        m_icon.paint(&painter, QRectF(area.center() - QPointF(28, 28), QSizeF(56, 56)).toRect());
    }
    painter.restore();
}

QString SwitcherTile::paintingKey(qreal ratio) const
{
    const QStringList parts{m_item.id(),
                            mainLine(),
                            m_item.app.name,
                            m_item.app.icon,
                            m_item.app.desktopID.value_or(QString()),
                            QString::number(qHashBits(m_item.app.windowIcon.constBits(),
                                                      size_t(m_item.app.windowIcon.sizeInBytes()))),
                            QString::number(m_picture.cacheKey()),
                            QString::number(int(m_selected) | int(m_previews) << 1 | int(m_item.isDimmed()) << 2
                                            | int(m_item.window && m_item.window->isMinimized) << 3),
                            QString::number(palette().color(QPalette::WindowText).rgba()),
                            QString::number(palette().color(QPalette::Highlight).rgba()),
                            QString::number(palette().color(QPalette::PlaceholderText).rgba()),
                            font().key(),
                            QString::number(width()) + u'x' + QString::number(height()) + u'@' + QString::number(ratio)};
    return parts.join(u'\n');
}

void SwitcherTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QString key = paintingKey(ratio);
    QPixmap painting = m_paintings ? m_paintings->value(key) : QPixmap();
    if (painting.isNull()) {
        painting = QPixmap((QSizeF(size()) * ratio).toSize());
        painting.setDevicePixelRatio(ratio);
        painting.fill(Qt::transparent);
        QPainter into(&painting);
        paintTile(into);
        into.end();
        if (m_paintings)
            m_paintings->insert(key, painting);
    }
    painter.drawPixmap(0, 0, painting);
}

void SwitcherTile::paintTile(QPainter& painter) const
{
    const SwitcherLayout::Metrics& metrics = SwitcherLayout::metrics(m_previews);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, metrics.insetAbove, metrics.tileWidth, metrics.tileHeight);
    QPainterPath shape;
    shape.addRoundedRect(frame, tileRadius, tileRadius);
    const QColor text = m_selected ? QColor(Qt::white) : palette().color(QPalette::WindowText);
    painter.fillPath(shape, m_selected ? palette().color(QPalette::Highlight) : withAlpha(text, 0.05));
    qreal y = frame.top() + 6;
    QRectF titleRow;
    if (m_previews) {
        paintPicture(painter, QRectF(frame.left() + (frame.width() - metrics.picture.width()) / 2, y,
                                     metrics.picture.width(), metrics.picture.height()));
        y += metrics.picture.height() + 6;
        m_icon.paint(&painter, QRect(int(frame.left() + 6), int(y), 16, 16));
        titleRow = QRectF(frame.left() + 27, y, frame.width() - 33, 18);
    } else {
        painter.setOpacity(m_item.isDimmed() ? 0.55 : 1);
        m_icon.paint(&painter, QRect(int(frame.center().x() - 32), int(y), 64, 64));
        painter.setOpacity(1);
        y += 64 + 6;
        titleRow = QRectF(frame.left() + 6, y, frame.width() - 12, 18);
    }
    const QFont main = UI::TextStyle::font(font(), 11.5, QFont::Medium);
    painter.setFont(main);
    painter.setPen(text);
    const Qt::Alignment alignment = m_previews ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter;
    painter.drawText(titleRow, alignment, QFontMetrics(main).elidedText(mainLine(), Qt::ElideRight, int(titleRow.width())));
    if (!m_previews && m_item.window && mainLine() != m_item.app.name) {
        const QFont second = UI::TextStyle::font(font(), 10);
        painter.setFont(second);
        painter.setPen(m_selected ? withAlpha(Qt::white, 0.8) : palette().color(QPalette::PlaceholderText));
        const QRectF line = titleRow.translated(0, 16);
        painter.drawText(line, alignment,
                         QFontMetrics(second).elidedText(m_item.app.name, Qt::ElideRight, int(line.width())));
    }
    if (m_item.window && m_item.window->isMinimized)
        UI::Symbols::icon(QStringLiteral("minus.circle"))
            .paint(&painter, QRect(int(frame.right() - 18), int(titleRow.top() + 4), 10, 10));
}

void SwitcherTile::enterEvent(QEnterEvent* event)
{
    if (onHover)
        onHover(m_item.id());
    QWidget::enterEvent(event);
}

void SwitcherTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onChoose) {
        onChoose(m_item.id());
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace Features::WindowSwitcher
