#pragma once

#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "UI/Kit/KeyedPanel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

class QKeyEvent;
class QRect;
class QSize;
class QWidget;

namespace Core {
class ShortcutRegistry;
}

namespace Platform {
class OwnWindows;
class HotKeyBackend;
class PermissionProbe;
}

namespace Features::Clipboard {

struct ClipboardEntry;
class ClipboardHistoryService;
class ClipboardImageStore;
class ClipboardPanelModel;
class ClipboardSettings;
class ClipboardThumbnailCache;
class Paster;

// The clipboard panel: a floating search window over the history that opens
// a little above the middle of the screen under the pointer, takes the keys
// while it is open, and puts the chosen entry back on the clipboard, pasting
// it into the window that was in front when "clipboard.pasteOnSelect" is on.
// GUI thread.
class ClipboardPanelController : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        ClipboardHistoryService& history;
        Paster& paster;
        Platform::PermissionProbe& permissions;
        Platform::FrontmostApplication& frontmost;
        const ClipboardSettings& settings;
        Platform::OwnWindows& windows;
        // Holds the keys typed right after the panel's hot key for it; none in tests.
        Platform::HotKeyBackend* heldKeys = nullptr;
    };
    using Window = Platform::FrontmostApplication::Window;

    explicit ClipboardPanelController(Collaborators collaborators, QObject* parent = nullptr);
    ~ClipboardPanelController() override;

    ClipboardPanelModel& model() const { return *m_model; }
    ClipboardThumbnailCache& thumbnails() const { return *m_thumbnails; }
    // Made at the first show and kept.
    QWidget* panel() const { return m_panel.panel(); }
    bool isShown() const;
    const std::optional<Window>& pasteTarget() const { return m_pasteTarget; }
    bool isShortcutRegistered() const { return m_shortcutID.has_value(); }

    // (Re)binds "clipboard.panelShortcut": it closes an open panel, else
    // opens one over the window in front.
    void registerShortcut(Core::ShortcutRegistry& registry);
    // A target that is one of our own windows counts as none.
    void show(std::optional<Window> pasteTarget);
    void hide();
    // The panel's keys; true when one was used up here.
    bool handle(const QKeyEvent& event);

    // Centred across, 12 % of the height above the middle.
    static QPoint placement(const QRect& available, const QSize& panel);

private:
    void makePanel();
    void position();
    void choose(const ClipboardEntry& entry);
    void paste(const ClipboardEntry& entry);
    void copyOnly(const ClipboardEntry& entry);
    // Writes the entry back and tells the monitor the write was ours.
    bool putBack(const ClipboardEntry& entry);
    void showFailure(const ClipboardEntry& entry);
    bool chooseRow(int number);

    ClipboardHistoryService& m_history;
    Paster& m_paster;
    Platform::PermissionProbe& m_permissions;
    Platform::FrontmostApplication& m_frontmost;
    const ClipboardSettings& m_settings;
    Platform::OwnWindows& m_windows;
    Platform::HotKeyBackend* m_heldKeys;
    std::unique_ptr<ClipboardPanelModel> m_model;
    std::unique_ptr<ClipboardThumbnailCache> m_thumbnails;
    UI::KeyedPanel m_panel;
    std::optional<Window> m_pasteTarget;
    std::optional<uint32_t> m_shortcutID;
    QPointer<Core::ShortcutRegistry> m_registry;
};

} // namespace Features::Clipboard
