#pragma once

#include <functional>

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Clipboard {

class ClipboardServices;

// What clipboard history brings the shell: its background service for the
// demand, the retention schedule and auto-clear at launch, the plain-text
// paste shortcut, stopping and flushing at teardown, and the status menu's
// line once a panel can open.
class ClipboardFeature {
public:
    static void registerWith(Shell::Contributions& contributions, ClipboardServices& services,
                             std::function<void()> openPanel = {});
    // Built on first use over the application's settings.
    static ClipboardServices& sharedServices(Core::Defaults& defaults);
};

} // namespace Features::Clipboard
