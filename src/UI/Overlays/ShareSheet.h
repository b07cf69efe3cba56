#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QMenu;
class QPoint;
class QRect;

namespace Platform {
class FileSharing;
}

namespace UI {

class HUD;

// Offers files to the desktop's share services from anywhere: a small
// picker above the middle of the pointer's screen lists the services, and
// the one chosen gets the files. One picker at a time. GUI thread.
class ShareSheet : public QObject {
    Q_OBJECT
public:
    ShareSheet(Platform::FileSharing& sharing, HUD& hud, QObject* parent = nullptr);
    ~ShareSheet() override;

    // An empty list does nothing. With no service at all, the overlay says why.
    void show(const QStringList& paths);

    // The picker on screen, if any.
    QMenu* picker() const { return m_picker; }

    // Where the picker opens in a screen's usable area: its horizontal
    // centre, 16% of its height above its vertical centre.
    static QPoint anchor(const QRect& area);

private:
    void share(const QString& service, const QStringList& paths);
    void closePicker();

    Platform::FileSharing& m_sharing;
    HUD& m_hud;
    QPointer<QMenu> m_picker;
};

} // namespace UI
