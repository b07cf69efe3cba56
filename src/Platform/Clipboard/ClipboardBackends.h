#pragma once

namespace Platform {

class Pasteboard;

// The clipboard's facilities.
class ClipboardBackends {
public:
    virtual ~ClipboardBackends() = default;

    virtual Pasteboard& pasteboard() = 0;
};

} // namespace Platform
