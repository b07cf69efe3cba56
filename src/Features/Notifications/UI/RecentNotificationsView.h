#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Platform {
class Pasteboard;
}

namespace Features::Notifications {

class NotificationAppIcon;
class NotificationMirrorService;
class NotificationRow;
struct MirroredNotification;

// The panel's content: a header with the count and "Clear", then the kept
// banners newest first, or a card saying why there are none. Ages are
// refreshed each minute, only while shown.
class RecentNotificationsView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const MirroredNotification&)> activate;
        std::function<void()> openSettings;
    };

    RecentNotificationsView(NotificationMirrorService& service, NotificationAppIcon& icons,
                            Platform::Pasteboard& pasteboard, Actions actions, QWidget* parent = nullptr);

    void copy(const MirroredNotification& entry);

    QString headerText() const;
    // The empty card's message; empty while the list shows.
    QString emptyMessage() const;
    QStringList buttonTitles() const;
    int rowCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void refreshAges();
    QWidget* emptyCard();

    NotificationMirrorService& m_service;
    NotificationAppIcon& m_icons;
    Platform::Pasteboard& m_pasteboard;
    Actions m_actions;
    QLabel* m_header = nullptr;
    QPushButton* m_clear = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QList<NotificationRow*> m_rows;
    QTimer m_ageTimer;
    bool m_rebuildQueued = false;
};

} // namespace Features::Notifications
