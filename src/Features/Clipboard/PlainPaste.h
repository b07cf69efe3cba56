#pragma once

namespace Features::Clipboard {

class ClipboardMonitor;
class Paster;

// Pasting the clipboard as plain text without the history recording the
// rewrite: once the clipboard holds the plain text, the monitor takes its
// change count as already seen.
class PlainPaste {
public:
    // The clipboard is read on a queue; what came of it is logged.
    static void run(Paster& paster, ClipboardMonitor& monitor);
};

} // namespace Features::Clipboard
