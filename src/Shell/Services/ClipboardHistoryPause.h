#pragma once

namespace Shell {

// Pausing the clipboard history for a while (presenting), leaving a history
// that was off or paused as it was. GUI thread.
class ClipboardHistoryPause {
public:
    virtual ~ClipboardHistoryPause() = default;

    // Running and not paused.
    virtual bool isRecording() const = 0;
    virtual void setPaused(bool paused) = 0;
};

} // namespace Shell
