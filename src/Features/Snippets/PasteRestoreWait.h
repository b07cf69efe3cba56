#pragma once

#include <QtGlobal>

namespace Features::Snippets {

// How long a lent clipboard waits for its paste before it is given back. Only
// the time the GUI thread was free to notice counts, one tick at a time: a
// stretch it spent busy (handling the very keys of the paste, when the window
// in front is our own) or waiting for a processor does not send the clipboard
// back before the window has read it.
class PasteRestoreWait {
public:
    static constexpr int tickMs = 100;

    PasteRestoreWait(int deadlineMs, qint64 startMs);

    // At each tick: whether the counted time has reached the deadline.
    bool tick(qint64 nowMs);

private:
    int m_deadlineMs;
    qint64 m_lastMs;
    qint64 m_countedMs = 0;
};

} // namespace Features::Snippets
