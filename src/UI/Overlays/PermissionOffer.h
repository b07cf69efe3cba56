#pragma once

#include "Core/Permissions/PrivacyPane.h"
#include "UI/Overlays/PermissionOfferView.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace Platform {
class PermissionProbe;
}

namespace UI {

// A small floating panel at the top right of the pointer's screen that says
// why something just failed and offers the privacy page that fixes it. It
// never takes focus, closes itself after 20 seconds, and a new offer replaces
// the one on screen. GUI thread only.
class PermissionOffer : public QObject {
    Q_OBJECT
public:
    explicit PermissionOffer(Platform::PermissionProbe& probe,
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

    Platform::PermissionProbe& m_probe;
    QPointer<PermissionOfferView> m_panel;
    QTimer m_hideTimer;
};

} // namespace UI
