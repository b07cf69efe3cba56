#include "Features/Clipboard/PlainPaste.h"

#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Clipboard {

void PlainPaste::run(Paster& paster, ClipboardMonitor& monitor)
{
    paster.pastePlainText([&monitor] { monitor.setLastChangeCount(monitor.pasteboard().changeCount()); });
}

} // namespace Features::Clipboard
