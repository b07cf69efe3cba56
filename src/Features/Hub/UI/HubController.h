#pragma once

#include "Features/Hub/HubKeys.h"
#include "Features/Hub/HubOpener.h"
#include "Platform/Desktop/Windows/FrontAppSnapshot.h"
#include "UI/Kit/KeyedPanel.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

namespace Core {
struct GlobalShortcut;
class ShortcutRegistry;
}

namespace Platform {
class OwnWindows;
class FrontmostApplication;
class HotKeyBackend;
class KeyboardLayout;
}

namespace Features::Hub {

class HubModel;
class HubView;

// The hub: a 600 × 422 panel centred on the screen under the pointer that
// shows the favourite tiles or all of them, takes the keys while it is open,
// and opens the chosen place or action. The tiles are built afresh at every
// opening. GUI thread.
class HubController : public QObject {
    Q_OBJECT
public:
    static const QString shortcutOwner;

    struct Collaborators {
        // The opening's two lists, built now.
        std::function<HubTileLists()> lists;
        Platform::FrontmostApplication& frontmost;
        const Platform::KeyboardLayout& layout;
        Core::ShortcutRegistry& registry;
        // What "hub.shortcut" holds now.
        std::function<std::optional<Core::GlobalShortcut>()> shortcut;
        // Runs a palette action, handing focus back to the application given.
        std::function<void(const QString& actionID, const QString& title, const std::optional<QString>& handBackTo)> perform;
        std::function<void()> openSettings;
        QString ownAppID;
        Platform::OwnWindows& windows;
        // Holds the keys typed right after the hub's hot key for it; none in tests.
        Platform::HotKeyBackend* heldKeys = nullptr;
    };

    explicit HubController(Collaborators collaborators, QObject* parent = nullptr);
    ~HubController() override;

    HubModel& model() const { return *m_model; }
    // Made at the first showing and kept.
    QWidget* panel() const { return m_panel.panel(); }
    HubView* view() const { return m_view; }
    bool isShown() const;
    bool isShortcutRegistered() const { return m_shortcutID.has_value(); }
    const std::optional<Platform::FrontAppSnapshot>& previousApp() const { return m_previousApp; }

    void show();
    void hide();
    // (Re)binds "hub.shortcut", which opens a closed hub and closes an open one.
    void registerShortcut();
    // The panel's keys; true when one was used up here.
    bool handle(const QKeyEvent& event);
    void open(const HubTile& tile);
    void fix(const HubTile& tile);

    // The key as the hub's table reads it: digits by what the key types with
    // no modifier in the current layout, keypad digits included.
    static HubKeyPress pressOf(const QKeyEvent& event, const Platform::KeyboardLayout& layout);

private:
    void makePanel();
    void position();

    Collaborators m_collaborators;
    std::unique_ptr<HubModel> m_model;
    HubOpener m_opener;
    UI::KeyedPanel m_panel;
    HubView* m_view = nullptr;
    std::optional<Platform::FrontAppSnapshot> m_previousApp;
    std::optional<uint32_t> m_shortcutID;
};

} // namespace Features::Hub
