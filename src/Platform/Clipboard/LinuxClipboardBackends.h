#pragma once

#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class LinuxPasteboard;

// The desktop clipboard, made on first use.
class LinuxClipboardBackends : public ClipboardBackends {
public:
    LinuxClipboardBackends();
    ~LinuxClipboardBackends() override;

    Pasteboard& pasteboard() override;
    Pasteboard& primarySelection() override;

private:
    LazyBackend<LinuxPasteboard> m_pasteboard;
    LazyBackend<LinuxPasteboard> m_primarySelection;
};

} // namespace Platform::Linux
