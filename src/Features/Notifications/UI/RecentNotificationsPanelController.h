#pragma once

#include "UI/Kit/WindowRoom.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace Platform {
class OwnWindows;
class Pasteboard;
} // namespace Platform

namespace Features::Notifications {

class NotificationAppIcon;
class NotificationMirrorService;
class RecentNotificationsView;

// The floating "Recent Notifications" panel: a tool window on top of the
// others and on every desktop, shown without taking focus. Made on the first
// `show()` at the top right of its room (the work area, clear of the tray
// icon) and kept, so a
// later `show()` brings it back where and as large as the person left it.
// `show()` is never a toggle.
class RecentNotificationsPanelController : public QObject {
    Q_OBJECT
public:
    static constexpr int width = 340;
    static constexpr int height = 460;

    RecentNotificationsPanelController(NotificationMirrorService& service, NotificationAppIcon& icons,
                                       Platform::Pasteboard& pasteboard, Platform::OwnWindows& windows,
                                       std::function<void()> openSettings, UI::WindowRoom room = {},
                                       QObject* parent = nullptr);
    ~RecentNotificationsPanelController() override;

    void show();
    void hide();

    QWidget* panel() const { return m_panel; }
    RecentNotificationsView* view() const { return m_view; }

    // Where the frame of a panel of `size` first goes in a room: 16 in from
    // the right edge, 12 below the top.
    static QRect firstPlace(const QRect& room, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePanel();
    void placeFirst();

    NotificationMirrorService& m_service;
    NotificationAppIcon& m_icons;
    Platform::Pasteboard& m_pasteboard;
    Platform::OwnWindows& m_windows;
    std::function<void()> m_openSettings;
    const UI::WindowRoom m_room;
    QPointer<QWidget> m_panel;
    RecentNotificationsView* m_view = nullptr;
};

} // namespace Features::Notifications
