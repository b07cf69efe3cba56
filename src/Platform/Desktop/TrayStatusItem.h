#pragma once

#include "Platform/Desktop/StatusItem.h"

#include <QPoint>
#include <QPointer>

#include <optional>

class QSystemTrayIcon;
class QWidget;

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
    QRect anchor() const override;
    QSize iconSize() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchIconWindow();

    QSystemTrayIcon* m_tray;
    // Where the pointer was at the last click on the icon, which is there.
    std::optional<QPoint> m_clickedAt;
    // The window an XEmbed tray holds; none under a StatusNotifierItem host.
    QPointer<QWidget> m_iconWindow;
};

} // namespace Platform::Linux
