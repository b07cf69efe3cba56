#include "Features/WindowSwitcher/UI/DockPreviewCard.h"

#include "Features/WindowSwitcher/UI/SwitcherIcons.h"
#include "UI/Kit/TextStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::WindowSwitcher {

namespace {

constexpr qreal cardWellRadius = 7;
constexpr int cardCloseInset = 2;

} // namespace

DockPreviewCard::DockPreviewCard(const SwitcherWindow& window, const SwitcherApp& app, const QImage& image,
                                 Action onRaise, Action onClose, QWidget* parent)
    : DockPreviewEntry(window, app, std::move(onRaise), std::move(onClose), parent)
    , m_image(image)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(5);
    m_well = new QWidget(this);
    m_well->setFixedSize(wellSize);
    m_well->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_well);
    auto* title = new QLabel(this);
    UI::TextStyle::setPixelSize(title, 11);
    title->setTextFormat(Qt::PlainText);
    title->setFixedWidth(wellSize.width());
    title->setText(QFontMetrics(title->font()).elidedText(displayTitle(window, app), Qt::ElideRight, wellSize.width()));
    layout->addWidget(title);
    makeCloseButton(QStringLiteral("window-close"), 18)->raise();
}

void DockPreviewCard::resizeEvent(QResizeEvent* event)
{
    DockPreviewEntry::resizeEvent(event);
    closeButton()->move(width() - closeButton()->width() - cardCloseInset, cardCloseInset);
}

void DockPreviewCard::paintEvent(QPaintEvent* event)
{
    DockPreviewEntry::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF well(m_well->geometry());
    QPainterPath shape;
    shape.addRoundedRect(well, cardWellRadius, cardWellRadius);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.06);
    painter.fillPath(shape, fill);
    if (!m_image.isNull()) {
        QSizeF fitted = QSizeF(m_image.size()).scaled(well.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(well.center());
        painter.setClipPath(shape);
        painter.drawImage(target, m_image);
        return;
    }
    QRectF iconArea(0, 0, iconSide, iconSide);
    iconArea.moveCenter(well.center());
    painter.setOpacity(window().isMinimized ? minimisedOpacity : 1.0);
    SwitcherIcons::icon(m_app).paint(&painter, iconArea.toRect());
}

} // namespace Features::WindowSwitcher
