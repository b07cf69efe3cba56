#pragma once

#include "Platform/Desktop/StatusItem.h"

#include <QIcon>
#include <QPoint>
#include <QPointer>

#include <optional>

class QSystemTrayIcon;
class QWidget;

namespace Platform::Linux {

class StatusNotifierWatcherProbe;

// The status item in the desktop's system tray (StatusNotifierItem or XEmbed).
// Qt's tray icon is made only once the session's StatusNotifierWatcher has
// answered, since making it asks the watcher on the GUI thread; until then
// the icon, tooltip and showing are kept and given to it when it comes.
class TrayStatusItem : public StatusItem {
    Q_OBJECT
public:
    TrayStatusItem();
    ~TrayStatusItem() override;

    bool isAvailable() const override;
    bool isAvailabilityKnown() const override;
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
    void makeTrayIcon();

    StatusNotifierWatcherProbe* m_probe;
    QSystemTrayIcon* m_tray = nullptr;
    QIcon m_icon;
    QString m_toolTip;
    bool m_shown = false;
    // Where the pointer was at the last click on the icon, which is there.
    std::optional<QPoint> m_clickedAt;
    // The window an XEmbed tray holds; none under a StatusNotifierItem host.
    QPointer<QWidget> m_iconWindow;
};

} // namespace Platform::Linux
