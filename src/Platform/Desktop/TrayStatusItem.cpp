#include "Platform/Desktop/TrayStatusItem.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace Platform::Linux {

TrayStatusItem::TrayStatusItem()
    : m_tray(new QSystemTrayIcon(this))
{
    // No context menu is set, so a right click arrives here as Context.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked(Click::primary);
        else if (reason == QSystemTrayIcon::Context)
            emit clicked(Click::secondary);
    });
}

TrayStatusItem::~TrayStatusItem() = default;

bool TrayStatusItem::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayStatusItem::show()
{
    m_tray->show();
}

void TrayStatusItem::hide()
{
    m_tray->hide();
}

void TrayStatusItem::setIcon(const QIcon& icon)
{
    m_tray->setIcon(icon);
}

void TrayStatusItem::setToolTip(const QString& text)
{
    m_tray->setToolTip(text);
}

QPoint TrayStatusItem::anchor() const
{
    return QCursor::pos();
}

} // namespace Platform::Linux
