#include "App/MenuBarController.h"

#include "App/AppDelegate.h"
#include "App/StatusItemIcon.h"
#include "Core/Log.h"

#include <QMenu>
#include <QSystemTrayIcon>

MenuBarController::MenuBarController(AppDelegate* delegate)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        Log::menuBar().notice("No system tray is available; the status item is not shown");
        return;
    }
    m_menu = new QMenu;
    m_menu->addAction(QStringLiteral("Quit Tessary"), delegate, &AppDelegate::terminate);
    m_trayIcon = new QSystemTrayIcon(StatusItemIcon::image(), this);
    m_trayIcon->setToolTip(QStringLiteral("Tessary"));
    m_trayIcon->setContextMenu(m_menu);
    m_trayIcon->show();
}

MenuBarController::~MenuBarController()
{
    delete m_trayIcon;
    delete m_menu;
}

bool MenuBarController::isShown() const
{
    return m_trayIcon && m_trayIcon->isVisible();
}
