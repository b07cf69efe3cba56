#pragma once

#include "Platform/Desktop/StatusItem.h"

class QSystemTrayIcon;

namespace Platform::Linux {

// The status item in the desktop's system tray (StatusNotifierItem or XEmbed).
class TrayStatusItem : public StatusItem {
    Q_OBJECT
public:
    TrayStatusItem();
    ~TrayStatusItem() override;

    bool isAvailable() const override;
    void show() override;
    void hide() override;
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;
    QPoint anchor() const override;

private:
    QSystemTrayIcon* m_tray;
};

} // namespace Platform::Linux
