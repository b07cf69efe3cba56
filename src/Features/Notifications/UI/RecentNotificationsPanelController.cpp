#include "Features/Notifications/UI/RecentNotificationsPanelController.h"

#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/UI/RecentNotificationsView.h"
#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace Features::Notifications {

RecentNotificationsPanelController::RecentNotificationsPanelController(NotificationMirrorService& service,
                                                                       NotificationAppIcon& icons,
                                                                       Platform::Pasteboard& pasteboard,
                                                                       Platform::OwnWindows& windows,
                                                                       std::function<void()> openSettings,
                                                                       UI::WindowRoom room, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_icons(icons)
    , m_pasteboard(pasteboard)
    , m_windows(windows)
    , m_openSettings(std::move(openSettings))
    , m_room(std::move(room))
{
}

RecentNotificationsPanelController::~RecentNotificationsPanelController()
{
    delete m_panel;
}

QRect RecentNotificationsPanelController::firstPlace(const QRect& room, QSize size)
{
    return QRect(QPoint(room.right() + 1 - size.width() - 16, room.top() + 12), size);
}

void RecentNotificationsPanelController::makePanel()
{
    // An ordinary window: other windows may cover it, and it has its button in
    // the task bar.
    m_panel = new QWidget(nullptr, Qt::Window);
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
    placeFirst();
    m_windows.keepOnEveryDesktop(m_panel->winId());
}

// The frame, title bar included, goes inside the room: placed before the
// first show by the panel's own size, and again by its frame once the window
// manager has put one around it.
void RecentNotificationsPanelController::placeFirst()
{
    if (const QRect room = m_room.room(); !room.isEmpty())
        m_panel->move(firstPlace(room, m_panel->frameGeometry().size()).topLeft());
}

bool RecentNotificationsPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel && event->type() == QEvent::Move && m_panel->frameGeometry().size() != m_panel->size()) {
        m_panel->removeEventFilter(this);
        placeFirst();
    }
    return QObject::eventFilter(watched, event);
}

void RecentNotificationsPanelController::show()
{
    const bool made = !m_panel;
    if (made) {
        makePanel();
        m_panel->installEventFilter(this);
    }
    m_panel->show();
    m_panel->raise();
}

void RecentNotificationsPanelController::hide()
{
    if (m_panel)
        m_panel->hide();
}

} // namespace Features::Notifications
