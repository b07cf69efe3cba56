#include "Features/ScreenText/UI/PinnedImageWindow.h"

#include "Features/ScreenText/PinnedImageLayout.h"
#include "Platform/Desktop/Windows/OwnWindows.h"
#include "UI/Kit/Symbols.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace Features::ScreenText {

PinnedImageWindow::PinnedImageWindow(QString path, QImage image, Actions actions, Platform::OwnWindows& windows)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_path(std::move(path))
    , m_image(std::move(image))
    , m_actions(std::move(actions))
    , m_windows(windows)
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
    m_windows.keepOnEveryDesktop(quint64(winId()), Platform::OwnWindows::Layer::above);
}

// The proportions as the size hints' min and max aspect, which a window
// manager keeps while it resizes the pin. Qt writes these hints anew as it
// shows or moves the window, so they follow each time.
void PinnedImageWindow::setAspectHints()
{
    if (!testAttribute(Qt::WA_WState_Created))
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize minimum(int(std::lround(PinnedImageLayout::minimumWidth * ratio)),
                        int(std::lround(PinnedImageLayout::minimumHeight * ratio)));
    m_windows.keepProportions(quint64(winId()), minimum, m_aspect);
}

} // namespace Features::ScreenText
