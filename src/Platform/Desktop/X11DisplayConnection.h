#pragma once

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

struct xcb_connection_t;

namespace Platform::Linux {

// Replies from xcb are malloc'd; this frees them.
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeXcbReply>;

// One private connection to an X display, made on first use and made again
// after the server dropped it. Without a display name there is none.
class X11DisplayConnection {
public:
    explicit X11DisplayConnection(QByteArray displayName);
    ~X11DisplayConnection();
    X11DisplayConnection(const X11DisplayConnection&) = delete;
    X11DisplayConnection& operator=(const X11DisplayConnection&) = delete;

    bool ensureConnected();
    xcb_connection_t* connection() const { return m_connection; }
    uint32_t root() const { return m_root; }
    // The atom of `name`, or none (0) when the server does not know it. An
    // atom lives as long as the server, so a known one is asked for once.
    uint32_t atom(const char* name) const;

    // A connection the GUI thread asks on waits at most `limit` for the
    // answers to one question, counted from `startWaits`; one that comes
    // later is dropped. Without a limit, answers are awaited as long as
    // they take.
    void setReplyLimit(std::chrono::milliseconds limit) { m_replyLimit = limit; }
    void startWaits();
    // The answer to request `sequence`, or none when it failed or came late.
    template <typename T> XcbReply<T> reply(unsigned sequence) const
    {
        return XcbReply<T>(static_cast<T*>(awaitReply(sequence)));
    }

private:
    void* awaitReply(unsigned sequence) const;

    QByteArray m_displayName;
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    mutable std::mutex m_atomsLock;
    mutable QHash<QByteArray, uint32_t> m_atoms;
    std::optional<std::chrono::milliseconds> m_replyLimit;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
};

} // namespace Platform::Linux
