#pragma once

#include "Features/Notifications/MirroredNotification.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace Features::Notifications {

// One kept banner: the app's icon, its name and how long ago, the title,
// subtitle and body, all as plain text. A click opens the app; its menu
// copies the text or removes the entry.
class NotificationRow : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const MirroredNotification&)> activate;
        std::function<void(const MirroredNotification&)> copy;
        std::function<void(const MirroredNotification&)> remove;
    };

    NotificationRow(const MirroredNotification& entry, const QIcon& icon, Actions actions, QWidget* parent = nullptr);

    const MirroredNotification& entry() const { return m_entry; }
    void showAge(const QDateTime& now);
    void setIcon(const QIcon& icon);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MirroredNotification m_entry;
    Actions m_actions;
    QLabel* m_icon = nullptr;
    QLabel* m_age = nullptr;
    bool m_isHovered = false;
};

} // namespace Features::Notifications
