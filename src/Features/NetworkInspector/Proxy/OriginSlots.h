#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <deque>
#include <functional>
#include <list>
#include <unordered_map>

namespace Features::NetworkInspector {

// The connections the proxy holds open to each origin (an address and port)
// for plain requests, at most so many at once; a request past them waits
// until one ends, oldest first. A connection kept idle for its client's next
// request still holds its slot, but gives it over to a request that would
// wait, and at most so many are idle at once, the oldest closed past them.
// Used on the proxy's loop only.
class OriginSlots {
public:
    using Granted = std::function<void()>;
    // The idle connection is to close: its slot is no longer its owner's.
    using Closed = std::function<void()>;

    OriginSlots(int perOrigin, int idleLimit);

    // The origin at `address` (four bytes or sixteen) and `port`, however its
    // host was written; an IPv4 address mapped into IPv6 is that address.
    static QString originAt(const QByteArray& address, quint16 port);

    // Whether `owner` now holds a slot of `origin`; when none was free, it
    // waits and `granted` runs once a slot is handed on to it.
    bool take(const QString& origin, const void* owner, Granted granted);
    // Ends what `owner` holds or waits for; a freed slot goes to the oldest waiting.
    void giveBack(const QString& origin, const void* owner);
    // `owner`'s connection to `origin`, whose slot it holds, is idle until
    // unpark(); `closed` runs where it is to close meanwhile. False, with
    // nothing kept, where a request already waits for that origin.
    bool park(const QString& origin, const void* owner, Closed closed);
    // `owner` takes its idle connection back into use; false when it was closed meanwhile.
    bool unpark(const void* owner);

    int held(const QString& origin) const;
    int waiting(const QString& origin) const;
    int idle() const { return int(m_idle.size()); }

private:
    struct Waiting {
        const void* owner;
        Granted granted;
    };
    struct Idle {
        QString origin;
        const void* owner;
        Closed closed;
    };
    struct Origin {
        int held = 0;
        std::deque<Waiting> waiting;
    };

    int m_perOrigin;
    int m_idleLimit;
    std::unordered_map<QString, Origin> m_origins;
    // Oldest first.
    std::list<Idle> m_idle;
};

} // namespace Features::NetworkInspector
