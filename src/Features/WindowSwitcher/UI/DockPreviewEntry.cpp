#include "Features/WindowSwitcher/UI/DockPreviewEntry.h"

#include "Features/WindowSwitcher/UI/DockPreviewEntryAccessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace Features::WindowSwitcher {

DockPreviewEntry::DockPreviewEntry(const SwitcherWindow& window, const SwitcherApp& app, Action onRaise,
                                   Action onClose, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_window(window)
    , m_onRaise(std::move(onRaise))
    , m_onClose(std::move(onClose))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label(window, app));
    setAccessibleDescription(QStringLiteral("Button"));
    DockPreviewEntryAccessible::install();
}

void DockPreviewEntry::raiseWindow()
{
    if (m_onRaise)
        m_onRaise(m_window);
}

void DockPreviewEntry::closeWindow()
{
    if (m_onClose)
        m_onClose(m_window);
}

QString DockPreviewEntry::displayTitle(const SwitcherWindow& window, const SwitcherApp& app)
{
    return window.title.isEmpty() ? app.name : window.title;
}

QString DockPreviewEntry::label(const SwitcherWindow& window, const SwitcherApp& app)
{
    return displayTitle(window, app) + (window.isMinimized ? QStringLiteral(", minimised") : QString());
}

QToolButton* DockPreviewEntry::makeCloseButton(const QString& symbol, int size)
{
    m_close = new QToolButton(this);
    m_close->setAutoRaise(true);
    m_close->setIcon(QIcon::fromTheme(symbol, QIcon::fromTheme(QStringLiteral("window-close"))));
    m_close->setFixedSize(size, size);
    m_close->setIconSize(QSize(size - 4, size - 4));
    m_close->setToolTip(QStringLiteral("Close window"));
    m_close->setAccessibleName(QStringLiteral("Close window"));
    m_close->setFocusPolicy(Qt::NoFocus);
    // Keeps its room while hidden, so the entry does not shift on hover.
    QSizePolicy policy = m_close->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_close->setSizePolicy(policy);
    m_close->hide();
    connect(m_close, &QToolButton::clicked, this, &DockPreviewEntry::closeWindow);
    return m_close;
}

void DockPreviewEntry::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    if (m_close)
        m_close->setVisible(hovering);
    update();
}

void DockPreviewEntry::paintEvent(QPaintEvent*)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.10);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), hoverRadius(), hoverRadius());
    painter.fillPath(shape, fill);
}

void DockPreviewEntry::enterEvent(QEnterEvent*)
{
    setHovering(true);
}

void DockPreviewEntry::leaveEvent(QEvent*)
{
    setHovering(false);
}

void DockPreviewEntry::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        m_middlePressed = true;
    event->accept();
}

void DockPreviewEntry::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && inside)
        raiseWindow();
    else if (event->button() == Qt::MiddleButton && std::exchange(m_middlePressed, false) && inside)
        closeWindow();
    event->accept();
}

} // namespace Features::WindowSwitcher
