#include "Features/ScreenText/UI/PinnedImageWindow.h"

#include "Features/ScreenText/PinnedImageLayout.h"
#include "Platform/Desktop/X11Atom.h"
#include "UI/Kit/ApplicationX11Connection.h"
#include "UI/Kit/Symbols.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Features::ScreenText {

PinnedImageWindow::PinnedImageWindow(QString path, QImage image, Actions actions)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_path(std::move(path))
    , m_image(std::move(image))
    , m_actions(std::move(actions))
    , m_aspect(m_image.size())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("Pinned capture"));
    m_closeButton = new QToolButton(this);
    m_closeButton->setIcon(UI::Symbols::icon(QStringLiteral("xmark.circle.fill")));
    m_closeButton->setIconSize(QSize(16, 16));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setAccessibleName(QStringLiteral("Close the pin"));
    m_closeButton->setToolTip(QStringLiteral("Close the pin"));
    m_closeButton->hide();
    connect(m_closeButton, &QToolButton::clicked, this, [this] {
        if (m_actions.close)
            m_actions.close(*this);
    });
}

void PinnedImageWindow::setAspect(const QSizeF& aspect)
{
    m_aspect = aspect;
}

void PinnedImageWindow::setPictureOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void PinnedImageWindow::setHovering(bool hovering)
{
    m_hovering = hovering;
    m_closeButton->setVisible(hovering);
    update();
}

void PinnedImageWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF shown = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF picture(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.setOpacity(m_opacity);
    painter.drawImage(picture, m_image);
    // The border keeps its strength whatever the picture's opacity.
    painter.setOpacity(1);
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(m_hovering ? 0.8f : 0.35f);
    painter.setPen(QPen(accent, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(picture.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
}

void PinnedImageWindow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void PinnedImageWindow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void PinnedImageWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_lastPointer = event->globalPosition().toPoint();
}

void PinnedImageWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_lastPointer)
        return;
    // Screen coordinates: the window moving under the pointer changes nothing.
    const QPoint pointer = event->globalPosition().toPoint();
    move(pos() + (pointer - *m_lastPointer));
    m_lastPointer = pointer;
}

void PinnedImageWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_lastPointer.reset();
}

QMenu* PinnedImageWindow::makeMenu()
{
    auto* menu = new QMenu(this);
    const QPointer<PinnedImageWindow> self(this);
    const auto forFile = [this](const std::function<void(const QString&)>& action) {
        return [action, path = m_path] {
            if (action)
                action(path);
        };
    };
    menu->addAction(QStringLiteral("Copy"), this, forFile(m_actions.copy));
    menu->addAction(QStringLiteral("Copy Its Text"), this, forFile(m_actions.copyText));
    menu->addAction(QStringLiteral("Annotate"), this, forFile(m_actions.annotate));
    menu->addAction(QStringLiteral("Save to the Screenshots Folder"), this, forFile(m_actions.save));
    menu->addSeparator();
    QMenu* opacity = menu->addMenu(QStringLiteral("Opacity"));
    for (const qreal level : {1.0, 0.75, 0.5, 0.25}) {
        QAction* item = opacity->addAction(QStringLiteral("%1%").arg(int(std::lround(level * 100))));
        item->setCheckable(true);
        item->setChecked(std::abs(level - m_opacity) < 1e-9);
        connect(item, &QAction::triggered, this, [this, level] { setPictureOpacity(level); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Close"), this, [this] {
        if (m_actions.close)
            m_actions.close(*this);
    });
    menu->addAction(QStringLiteral("Close Every Pin"), this, [this] {
        if (m_actions.closeAll)
            m_actions.closeAll();
    });
    return menu;
}

void PinnedImageWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PinnedImageWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_closeButton->move(width() - m_closeButton->sizeHint().width() - 6, 6);
    // Where no window manager keeps the proportions, keep them here.
    const QSize kept = PinnedImageLayout::keepAspect(size(), event->oldSize().isValid() ? event->oldSize() : size(),
                                                     m_aspect);
    if (std::abs(kept.width() - width()) > 1 || std::abs(kept.height() - height()) > 1)
        resize(kept.expandedTo(QSize(int(PinnedImageLayout::minimumWidth), int(PinnedImageLayout::minimumHeight))));
    else if (isVisible())
        setAspectHints();
}

void PinnedImageWindow::showEvent(QShowEvent* event)
{
    tellWindowManager();
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { setAspectHints(); });
}

// Before the first map: on every desktop and above.
void PinnedImageWindow::tellWindowManager()
{
    if (m_hintsSet)
        return;
    m_hintsSet = true;
    xcb_connection_t* connection = UI::applicationX11Connection();
    if (!connection)
        return;
    const xcb_window_t window = xcb_window_t(winId());
    const xcb_atom_t states[] = {Platform::internX11Atom(connection, "_NET_WM_STATE_STICKY"),
                                 Platform::internX11Atom(connection, "_NET_WM_STATE_ABOVE"),
                                 Platform::internX11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 Platform::internX11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Platform::internX11Atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 4, states);
    // On all desktops for window managers that read the desktop number.
    const uint32_t everyDesktop = 0xFFFFFFFFu;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Platform::internX11Atom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    xcb_flush(connection);
}

// The proportions as the size hints' min and max aspect, which a window
// manager keeps while it resizes the pin. Qt writes these hints anew as it
// shows or moves the window, so they follow each time.
void PinnedImageWindow::setAspectHints()
{
    xcb_connection_t* connection = UI::applicationX11Connection();
    if (!connection || !testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_window_t window = xcb_window_t(winId());
    // WM_NORMAL_HINTS: flags, 4 obsolete fields, min, max, increments, min and
    // max aspect, base size, gravity. PMinSize (16) | PAspect (128).
    const qreal ratio = devicePixelRatioF();
    std::array<uint32_t, 18> hints{};
    hints[0] = 16 | 128;
    hints[5] = uint32_t(std::lround(PinnedImageLayout::minimumWidth * ratio));
    hints[6] = uint32_t(std::lround(PinnedImageLayout::minimumHeight * ratio));
    const auto whole = [](qreal side) { return uint32_t(std::lround(side * 100)); };
    hints[11] = whole(m_aspect.width());
    hints[12] = whole(m_aspect.height());
    hints[13] = whole(m_aspect.width());
    hints[14] = whole(m_aspect.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

} // namespace Features::ScreenText
