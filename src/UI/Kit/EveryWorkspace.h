#pragma once

class QWidget;

namespace UI {

// Keeps a floating window on every workspace of an X11 desktop: the sticky
// state beside the desktop number 0xFFFFFFFF, before the window is first
// mapped. The number alone leaves the window unmapped under Xfce's window
// manager, which takes it for a workspace that does not exist. Nothing off
// X11.
class EveryWorkspace {
public:
    static void keep(QWidget& window);
};

} // namespace UI
