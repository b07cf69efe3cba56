#include "Platform/Clipboard/LinuxClipboardBackends.h"

#include "Platform/Clipboard/LinuxPasteboard.h"

namespace Platform::Linux {

LinuxClipboardBackends::LinuxClipboardBackends() = default;

LinuxClipboardBackends::~LinuxClipboardBackends() = default;

Pasteboard& LinuxClipboardBackends::pasteboard()
{
    return m_pasteboard.get();
}

} // namespace Platform::Linux
