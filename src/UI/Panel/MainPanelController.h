#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Platform/Desktop/Windows/FrontAppSnapshot.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace Core {
class Defaults;
}

namespace Platform {
class OwnWindows;
class HotKeyBackend;
}

namespace Shell {
class MainPanelModel;
}

class QMouseEvent;

namespace UI {

class KeyablePanel;

// Owns the drop-down panel: made on the first show and kept, placed under
// its anchor and kept there while its content changes size, closed by a
// click elsewhere (once the button is up) and stepped back by Escape, and
// reopened at the section it was left at by the "panel.reopens" rule on the
// monotonic clock. Nothing slow runs on the way to showing it. GUI thread.
class MainPanelController : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Hooks {
        // Makes the panel's content, once, for the panel it will fill.
        std::function<QWidget*(KeyablePanel& panel)> makeContent;
        // Keeps the content short enough for the usable area of the screen
        // the panel opens on; asked at each show, before the panel is sized.
        std::function<void(const QRect& usable)> fitToWorkArea;
        // The status item's anchor now; a point at the pointer on trays.
        std::function<QRect()> anchor;
        // The mouse buttons held anywhere now.
        std::function<Qt::MouseButtons()> pressedButtons;
        // Called with true after the panel shows and false after it hides.
        std::function<void(bool visible)> visibilityChanged;
        // The application in front, taken as the panel opens.
        std::function<std::optional<Platform::FrontAppSnapshot>()> frontApp;
        // Runs the sections' refreshes of readings nobody publishes unasked.
        std::function<void()> refreshSections;
        // Holds the keys typed right after a hot key for the panel; none in tests.
        Platform::HotKeyBackend* heldKeys = nullptr;
    };

    // A click on the status item this soon after the panel lost the focus to
    // that same click closes it rather than opening it again.
    static constexpr std::chrono::milliseconds closingClickWindow{300};
    static constexpr std::chrono::milliseconds buttonPollInterval{100};

    MainPanelController(Shell::MainPanelModel& model, const Core::Defaults& defaults, Platform::OwnWindows& windows,
                        Hooks hooks, Clock clock = &std::chrono::steady_clock::now, QObject* parent = nullptr);
    ~MainPanelController() override;

    Shell::MainPanelModel& model() const { return m_model; }
    // Nothing before the first show.
    KeyablePanel* panel() const;
    bool isVisible() const;

    // A click on the status item.
    void toggle(const QRect& anchor);
    // Opens at the home page, or at the detail the model holds when keeping it.
    void show(const QRect& anchor, bool keepingDetail);
    void hide();
    // Makes the panel and its window ahead of the first show, which then
    // only has to put it on screen; called once the application is idle.
    void prepare();
    // The status item's anchor, a null rectangle without one.
    QRect currentAnchor() const;

    const std::optional<Core::PanelSection>& lastDetail() const { return m_lastDetail; }
    // The application that was in front when the panel last opened.
    const std::optional<Platform::FrontAppSnapshot>& previousApp() const { return m_previousApp; }
    // The panel lost the focus while a button was held and hides at its release.
    bool waitsForButtonRelease() const { return m_pendingHide != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePanel();
    std::optional<Core::PanelSection> sectionToReopen(std::chrono::steady_clock::time_point now) const;
    void place();
    void cancel();
    void resignedKey();
    void decideAfterResign();
    void stopButtonWait();
    void holdPointer();
    void letPointerGo();
    void pressed(const QMouseEvent& press);

    Shell::MainPanelModel& m_model;
    const Core::Defaults& m_defaults;
    Platform::OwnWindows& m_windows;
    Hooks m_hooks;
    Clock m_clock;
    QPointer<KeyablePanel> m_panel;
    QRect m_anchor;
    QTimer* m_pendingHide = nullptr;
    std::optional<Core::PanelSection> m_lastDetail;
    std::optional<Platform::FrontAppSnapshot> m_previousApp;
    std::optional<std::chrono::steady_clock::time_point> m_hiddenAt;
    std::optional<std::chrono::steady_clock::time_point> m_lostFocusAt;
    bool m_hadFocus = false;
    bool m_holdsPointer = false;
};

} // namespace UI
