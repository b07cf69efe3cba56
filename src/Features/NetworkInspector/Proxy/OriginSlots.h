#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <deque>
#include <functional>
#include <unordered_map>

namespace Features::NetworkInspector {

// The connections the proxy holds open to each origin (an address and port)
// for plain requests, at most so many at once; a request past them waits
// until one ends, oldest first. Used on the proxy's loop only.
class OriginSlots {
public:
    using Granted = std::function<void()>;

    explicit OriginSlots(int perOrigin);

    // The origin at `address` (four bytes or sixteen) and `port`, however its
    // host was written; an IPv4 address mapped into IPv6 is that address.
    static QString originAt(const QByteArray& address, quint16 port);

    // Whether `owner` now holds a slot of `origin`; when none was free, it
    // waits and `granted` runs once a slot is handed on to it.
    bool take(const QString& origin, const void* owner, Granted granted);
    // Ends what `owner` holds or waits for; a freed slot goes to the oldest waiting.
    void giveBack(const QString& origin, const void* owner);

    int held(const QString& origin) const;
    int waiting(const QString& origin) const;

private:
    struct Waiting {
        const void* owner;
        Granted granted;
    };
    struct Origin {
        int held = 0;
        std::deque<Waiting> waiting;
    };

    int m_perOrigin;
    std::unordered_map<QString, Origin> m_origins;
};

} // namespace Features::NetworkInspector
