#include "Platform/Desktop/TrayStatusItem.h"

#include "Platform/Desktop/StatusNotifierWatcherProbe.h"
#include "Platform/Desktop/X11TrayArea.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QEvent>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWidget>

namespace Platform::Linux {

TrayStatusItem::TrayStatusItem()
    : m_probe(new StatusNotifierWatcherProbe(QDBusConnection::sessionBus(), this))
{
    if (m_probe->hasAnswered()) {
        makeTrayIcon();
        return;
    }
    connect(m_probe, &StatusNotifierWatcherProbe::answered, this, [this] {
        makeTrayIcon();
        emit availabilityChanged();
    });
    connect(m_probe, &StatusNotifierWatcherProbe::silent, this, &StatusItem::availabilityChanged);
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::makeTrayIcon()
{
    m_tray = new QSystemTrayIcon(this);
    // No context menu is set, so a right click arrives here as Context.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        m_clickedAt = QCursor::pos();
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked(Click::primary);
        else if (reason == QSystemTrayIcon::Context)
            emit clicked(Click::secondary);
    });
    if (!m_icon.isNull())
        m_tray->setIcon(m_icon);
    if (!m_toolTip.isEmpty())
        m_tray->setToolTip(m_toolTip);
    if (m_shown)
        show();
}

bool TrayStatusItem::isAvailable() const
{
    return m_tray && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayStatusItem::isAvailabilityKnown() const
{
    return m_probe->isSettled();
}

void TrayStatusItem::show()
{
    m_shown = true;
    if (!m_tray)
        return;
    m_tray->show();
    watchIconWindow();
}

// Asking the tray icon for its geometry costs a round trip to the X server
// for an embedded window, so the window's own resizes are watched instead.
void TrayStatusItem::watchIconWindow()
{
    if (m_iconWindow)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QSystemTrayIconSys")) {
            m_iconWindow = window;
            window->installEventFilter(this);
            emit iconSizeChanged();
            return;
        }
    }
}

bool TrayStatusItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_iconWindow && event->type() == QEvent::Resize)
        emit iconSizeChanged();
    return StatusItem::eventFilter(watched, event);
}

QSize TrayStatusItem::iconSize() const
{
    return m_iconWindow ? m_iconWindow->size() : QSize();
}

void TrayStatusItem::hide()
{
    m_shown = false;
    if (m_tray)
        m_tray->hide();
}

void TrayStatusItem::setIcon(const QIcon& icon)
{
    m_icon = icon;
    if (m_tray)
        m_tray->setIcon(icon);
}

void TrayStatusItem::setToolTip(const QString& text)
{
    m_toolTip = text;
    if (m_tray)
        m_tray->setToolTip(text);
}

QRect TrayStatusItem::anchor() const
{
    // The icon where the tray says where it is (XEmbed), so a panel opened by
    // a shortcut or the welcome appears there too. A StatusNotifierItem host
    // does not say: where the icon was last clicked, and before any click
    // under the X11 tray that host shows its icons in.
    const QRect icon = m_tray ? m_tray->geometry() : QRect();
    if (icon.isValid() && !icon.isEmpty())
        return icon;
    if (m_clickedAt)
        return QRect(*m_clickedAt, QSize());
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (const std::optional<QRect> tray = x11 ? x11TrayArea(x11->connection(), 0) : std::nullopt)
        return *tray;
    return QRect(QCursor::pos(), QSize());
}

} // namespace Platform::Linux
