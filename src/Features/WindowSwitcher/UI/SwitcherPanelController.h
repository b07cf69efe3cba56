#pragma once

#include <QObject>

namespace Platform {
class OwnWindows;
}

namespace UI {
class NonActivatingPanel;
}

namespace Features::WindowSwitcher {

class SwitcherView;
class WindowSwitcherService;

// Shows the switcher's session in a panel that never takes focus, centred
// on the screen under the pointer and at most 85 % of its width, from the
// moment the service presents it until the session ends. Hovering a tile
// selects it; a click chooses it. GUI thread.
class SwitcherPanelController : public QObject {
    Q_OBJECT
public:
    SwitcherPanelController(WindowSwitcherService& service, Platform::OwnWindows& windows, QObject* parent = nullptr);
    ~SwitcherPanelController() override;

    // Follows the service from now on; later calls change nothing.
    void attach();
    bool isShown() const;
    UI::NonActivatingPanel* panel() const { return m_panel; }
    SwitcherView* view() const { return m_view; }

private:
    void update();
    void makePanel();

    WindowSwitcherService& m_service;
    Platform::OwnWindows& m_windows;
    QMetaObject::Connection m_subscription;
    UI::NonActivatingPanel* m_panel = nullptr;
    SwitcherView* m_view = nullptr;
};

} // namespace Features::WindowSwitcher
