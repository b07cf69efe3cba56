#pragma once

#include "Features/Clipboard/ClipboardSettings.h"
#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class OwnWindows;
class Backends;
class FrontmostApplication;
class HotKeyBackend;
class PermissionProbe;
} // namespace Platform

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Shell {
class PaletteSource;
}

namespace Features::Clipboard {

class ClipboardAutoClear;
class ClipboardEntryUse;
class ClipboardHistoryService;
class ClipboardMonitor;
class ClipboardPaletteSource;
class ClipboardServices;
class TransformPaletteSource;
class ClipboardPanelController;
class ClipboardStore;
class Paster;
class SpareKeyRecord;

// Clipboard history: owns its settings, store, monitor, history, auto-clear,
// paster, the palette's history rows and the panel, made when its shortcut
// is first bound or its menu line first chosen. Brings the shell the
// background service and its demand, the retention schedule and auto-clear
// at launch, the two global shortcuts, stopping and flushing at teardown,
// the status menu's "Clipboard History" line, the panel's Clipboard section
// with its home tile's count, and the palette rows. Provides the others
// pasting, its rewrites, and the history told of their own writes.
class ClipboardFeature : public Shell::FeatureModule {
public:
    ClipboardFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~ClipboardFeature() override;

    void install(UI::FeatureContext& context);


    ClipboardSettings& settings() { return m_settings; }
    ClipboardStore& store() { return *m_store; }
    ClipboardMonitor& monitor() { return *m_monitor; }
    ClipboardHistoryService& history() { return *m_history; }
    ClipboardAutoClear& autoClear() { return *m_autoClear; }
    Paster& paster() { return *m_paster; }
    ClipboardPaletteSource& paletteSource() { return *m_paletteSource; }
    // The history's panel over the window in front, which a chosen entry is pasted into.
    void showPanelOverFront();
    // Made on first use; its window at its first show.
    ClipboardPanelController& panel();

private:
    void setRowHooks(UI::FeatureContext& context);

    Platform::FrontmostApplication& m_frontmost;
    Platform::PermissionProbe& m_permissions;
    Platform::HotKeyBackend& m_hotKeys;
    Platform::OwnWindows& m_ownWindows;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    ClipboardSettings m_settings;
    std::unique_ptr<ClipboardStore> m_store;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    std::unique_ptr<ClipboardHistoryService> m_history;
    std::unique_ptr<ClipboardAutoClear> m_autoClear;
    std::unique_ptr<Paster> m_paster;
    std::unique_ptr<SpareKeyRecord> m_spareKeys;
    std::unique_ptr<ClipboardServices> m_services;
    std::unique_ptr<ClipboardPaletteSource> m_paletteSource;
    std::unique_ptr<TransformPaletteSource> m_transformRows;
    std::unique_ptr<ClipboardEntryUse> m_entryUse;
    std::unique_ptr<ClipboardPanelController> m_panel;
    std::unique_ptr<Shell::PaletteSource> m_toolRow;
    std::unique_ptr<Shell::PaletteSource> m_plainPasteRow;
};

} // namespace Features::Clipboard
