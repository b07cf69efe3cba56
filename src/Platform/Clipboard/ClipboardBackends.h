#pragma once

namespace Platform {

class Pasteboard;

// The clipboard's facilities.
class ClipboardBackends {
public:
    virtual ~ClipboardBackends() = default;

    virtual Pasteboard& pasteboard() = 0;
    // The text last selected anywhere on the desktop (X11's PRIMARY
    // selection), read like the clipboard; empty where the desktop has none.
    virtual Pasteboard& primarySelection() = 0;
};

} // namespace Platform
