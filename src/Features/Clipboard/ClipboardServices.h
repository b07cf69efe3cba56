#pragma once

#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Features::Clipboard {

class ClipboardAutoClear;
class ClipboardHistoryService;
class ClipboardPaletteSource;
class ClipboardStore;
class Paster;

// The clipboard's services, built once over the registry's backends in the
// order they need each other: settings, store, monitor, history, auto-clear,
// the paster and the palette's rows.
class ClipboardServices {
public:
    ClipboardServices(Core::Defaults& defaults, ClipboardMonitor::SecretRules rules,
                      std::function<std::optional<QString>(const QString&)> cleanLink = {});
    ~ClipboardServices();

    ClipboardSettings& settings() { return m_settings; }
    ClipboardStore& store() { return *m_store; }
    ClipboardMonitor& monitor() { return *m_monitor; }
    ClipboardHistoryService& history() { return *m_history; }
    ClipboardAutoClear& autoClear() { return *m_autoClear; }
    Paster& paster() { return *m_paster; }
    // The palette's history rows.
    ClipboardPaletteSource& paletteSource() { return *m_paletteSource; }

    // Stops recording, then writes the history before returning.
    void stopAndFlush();

private:
    ClipboardSettings m_settings;
    std::unique_ptr<ClipboardStore> m_store;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    std::unique_ptr<ClipboardHistoryService> m_history;
    std::unique_ptr<ClipboardAutoClear> m_autoClear;
    std::unique_ptr<Paster> m_paster;
    std::unique_ptr<ClipboardPaletteSource> m_paletteSource;
};

} // namespace Features::Clipboard
