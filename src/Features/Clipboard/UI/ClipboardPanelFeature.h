#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Clipboard {

class ClipboardPanelController;
class ClipboardServices;

// Clipboard history with its panel: what ClipboardFeature brings, plus the
// status menu's "Clipboard History" line and the panel's global shortcut.
class ClipboardPanelFeature {
public:
    static void registerWith(Shell::Contributions& contributions, ClipboardServices& services);
    // Built on first use over the clipboard's services.
    static ClipboardPanelController& sharedController(ClipboardServices& services);
};

} // namespace Features::Clipboard
