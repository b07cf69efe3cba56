#pragma once

#include <QObject>

class AppDelegate;
class QMenu;
class QSystemTrayIcon;

// The status item in the desktop's tray and its menu.
class MenuBarController : public QObject {
    Q_OBJECT
public:
    explicit MenuBarController(AppDelegate* delegate);
    ~MenuBarController() override;

    bool isShown() const;

private:
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_menu = nullptr;
};
