#include "Features/Notifications/UI/RecentNotificationsPanelController.h"

#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/UI/RecentNotificationsView.h"
#include "Platform/Desktop/X11Atom.h"
#include "UI/Kit/ApplicationX11Connection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Features::Notifications {

namespace {

// On every desktop: _NET_WM_DESKTOP 0xFFFFFFFF, set before the window is
// first mapped, as EWMH asks of a client.
void stickToEveryDesktop(QWidget* window)
{
    xcb_connection_t* connection = UI::applicationX11Connection();
    if (!connection)
        return;
    const xcb_atom_t desktop = Platform::internX11Atom(connection, "_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE)
        return;
    const uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), desktop, XCB_ATOM_CARDINAL,
                        32, 1, &everyDesktop);
    xcb_flush(connection);
}

} // namespace

RecentNotificationsPanelController::RecentNotificationsPanelController(NotificationMirrorService& service,
                                                                       NotificationAppIcon& icons,
                                                                       Platform::Pasteboard& pasteboard,
                                                                       std::function<void()> openSettings,
                                                                       QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_icons(icons)
    , m_pasteboard(pasteboard)
    , m_openSettings(std::move(openSettings))
{
}

RecentNotificationsPanelController::~RecentNotificationsPanelController()
{
    delete m_panel;
}

QRect RecentNotificationsPanelController::firstPlace(const QRect& workArea, QSize size)
{
    return QRect(QPoint(workArea.right() + 1 - size.width() - 16, workArea.top() + 12), size);
}

void RecentNotificationsPanelController::makePanel()
{
    m_panel = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    m_panel->setWindowTitle(QStringLiteral("Recent Notifications"));
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panel->setMinimumSize(280, 200);
    m_panel->resize(width, height);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new RecentNotificationsView(
        m_service, m_icons, m_pasteboard,
        RecentNotificationsView::Actions{
            [this](const MirroredNotification& entry) {
                m_service.activate(entry);
                hide();
            },
            [this] {
                hide();
                if (m_openSettings)
                    m_openSettings();
            },
        },
        m_panel);
    layout->addWidget(m_view);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_panel->setGeometry(firstPlace(screen->availableGeometry(), m_panel->size()));
    stickToEveryDesktop(m_panel);
}

void RecentNotificationsPanelController::show()
{
    if (!m_panel)
        makePanel();
    m_panel->show();
    m_panel->raise();
}

void RecentNotificationsPanelController::hide()
{
    if (m_panel)
        m_panel->hide();
}

} // namespace Features::Notifications
