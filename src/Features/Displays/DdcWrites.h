#pragma once

#include <QHash>
#include <QSet>

#include <cstdint>
#include <optional>

namespace Features::Displays {

// The newest value waiting for each display and which displays have a
// write on its way: at most one write per display at a time, the newest
// value wins, values overtaken while a write was out are never sent.
class DdcWrites {
public:
    // Keeps `value` as the display's newest. True when no write is out for
    // it and one can be sent: the caller then starts draining, and the
    // display counts as sending. Otherwise the value waits.
    bool offer(uint32_t display, int value, bool canSend);
    // The newest value, taken; none when nothing waits.
    std::optional<int> take(uint32_t display);
    // The drain ended: nothing is out for the display any more.
    void finish(uint32_t display);
    bool isSending(uint32_t display) const { return m_sending.contains(display); }
    bool isPending(uint32_t display) const { return m_pending.contains(display); }

private:
    QHash<uint32_t, int> m_pending;
    QSet<uint32_t> m_sending;
};

} // namespace Features::Displays
