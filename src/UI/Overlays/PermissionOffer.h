#pragma once

#include "Core/Permissions/PrivacyPane.h"
#include "UI/Kit/WindowRoom.h"
#include "UI/Overlays/PermissionOfferView.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace Platform {
class PermissionProbe;
}

namespace UI {

// A small floating panel at the top right of the pointer's screen (of its
// room there, clear of the tray icon) that says
// why something just failed and offers the privacy page that fixes it. It
// never takes focus, closes itself after 20 seconds, and a new offer replaces
// the one on screen. GUI thread only.
class PermissionOffer : public QObject {
    Q_OBJECT
public:
    explicit PermissionOffer(Platform::PermissionProbe& probe, WindowRoom room = {},
                             std::chrono::milliseconds lifetime = std::chrono::seconds(20), QObject* parent = nullptr);
    ~PermissionOffer() override;

    void show(const QString& sentence, Core::PrivacyPane pane);

    // The panel on screen, if any.
    PermissionOfferView* panel() const { return m_panel; }
    const QTimer& hideTimer() const { return m_hideTimer; }

private:
    void showPanel(const QString& sentence, const std::optional<Core::PrivacyPane>& pane);
    void hide();
    void open(Core::PrivacyPane pane);

    void placeAtTopRight(QWidget& panel) const;

    Platform::PermissionProbe& m_probe;
    WindowRoom m_room;
    QPointer<PermissionOfferView> m_panel;
    QTimer m_hideTimer;
};

} // namespace UI
