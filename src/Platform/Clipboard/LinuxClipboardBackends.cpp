#include "Platform/Clipboard/LinuxClipboardBackends.h"

#include "Platform/Clipboard/LinuxPasteboard.h"

namespace Platform::Linux {

LinuxClipboardBackends::LinuxClipboardBackends() = default;

LinuxClipboardBackends::~LinuxClipboardBackends() = default;

Pasteboard& LinuxClipboardBackends::pasteboard()
{
    return m_pasteboard.get();
}

Pasteboard& LinuxClipboardBackends::primarySelection()
{
    return m_primarySelection.get(5000, LinuxPasteboard::Source::primarySelection);
}

} // namespace Platform::Linux
