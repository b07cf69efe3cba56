#pragma once

#include "Features/Uninstaller/InstalledApp.h"
#include "UI/Kit/WindowRoom.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QPushButton;

namespace Platform {
class OwnWindows;
}

namespace UI {
class NonActivatingPanel;
}

namespace Features::Uninstaller {

// The small offer, top right of the screen's room (clear of the tray icon), to review what an app thrown
// away left: it never takes focus, one shows at a time, and it goes by
// itself after 30 seconds. GUI thread.
class LeftoverOffer : public QObject {
public:
    explicit LeftoverOffer(Platform::OwnWindows& windows, UI::WindowRoom room = {}, QObject* parent = nullptr);
    ~LeftoverOffer() override;

    // Replaces an offer still showing.
    void show(const InstalledApp& app, int count, qint64 bytes, std::function<void()> onReview);
    void hide();

    UI::NonActivatingPanel* panel() const { return m_panel; }
    QPushButton* reviewButton() const { return m_review; }
    QPushButton* notNowButton() const { return m_notNow; }

    static constexpr int width = 340;
    static constexpr int timeoutMilliseconds = 30'000;

private:
    Platform::OwnWindows& m_windows;
    const UI::WindowRoom m_room;
    QPointer<UI::NonActivatingPanel> m_panel;
    QPointer<QPushButton> m_review;
    QPointer<QPushButton> m_notNow;
    QTimer m_timeout;
};

} // namespace Features::Uninstaller
