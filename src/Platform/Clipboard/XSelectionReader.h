#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace Platform::Linux {

// Reads one X selection over a connection of its own, on the caller's thread,
// so that a transfer never waits on (or holds up) the GUI thread's event
// loop. The size of what the owner offers is learnt before its bytes are
// taken: a value larger than the caller's limit is refused unread, and an
// incremental transfer is given up as soon as it passes the limit. Every wait
// ends at the deadline, counted from the reader's making. One reader serves
// one read; the owner's half-sent transfers end with its connection.
class XSelectionReader {
public:
    struct Transfer {
        enum class Outcome { received, absent, tooLarge };
        Outcome outcome = Outcome::absent;
        QByteArray bytes;
    };

    // Nothing when the display cannot be reached. An empty name is the
    // session's display.
    // Once `stopped` is set, every wait ends at once.
    static std::unique_ptr<XSelectionReader> open(const QByteArray& display, const QByteArray& selection, int deadlineMs,
                                                  std::shared_ptr<const std::atomic<bool>> stopped = {});
    ~XSelectionReader();
    XSelectionReader(const XSelectionReader&) = delete;
    XSelectionReader& operator=(const XSelectionReader&) = delete;

    // Who owns the selection: its window, and what that window (else the
    // window it names as its client leader) says of its program.
    struct Owner {
        uint32_t window = 0;
        QString instance;
        QString windowClass;
        std::optional<qint32> pid;
    };

    // Nothing when nobody owns the selection.
    std::optional<Owner> owner();
    // The names of the targets the owner offers; empty when nobody owns the
    // selection or the owner did not answer.
    QList<QByteArray> targets();
    // One target's bytes, when they are at most `limit`.
    Transfer fetch(const QByteArray& target, qint64 limit);

private:
    XSelectionReader(xcb_connection_t* connection, int deadlineMs, std::shared_ptr<const std::atomic<bool>> stopped);

    bool prepare(const QByteArray& selection);
    uint32_t atom(const QByteArray& name) const;
    // The property the owner answered into, or 0 when it refused or was silent.
    uint32_t convert(uint32_t target);
    Transfer incremental(qint64 announced, qint64 limit);
    qint64 millisecondsLeft() const { return m_stopped && m_stopped->load() ? 0 : m_deadlineMs - m_clock.elapsed(); }

    xcb_connection_t* m_connection;
    QElapsedTimer m_clock;
    int m_deadlineMs;
    std::shared_ptr<const std::atomic<bool>> m_stopped;
    uint32_t m_window = 0;
    uint32_t m_selection = 0;
    uint32_t m_property = 0;
    uint32_t m_incremental = 0;
    bool m_refusedTransfer = false;
};

} // namespace Platform::Linux
