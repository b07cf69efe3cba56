#pragma once

#include "Features/NetworkInspector/Proxy/ClientAttribution.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace Platform {
class SocketHolders;
class SocketTable;
} // namespace Platform

namespace Features::NetworkInspector {

// Which of this user's programs holds a TCP socket with a given local port:
// the socket table gives the socket, its holders the program. Answers are
// kept 2 s, so a burst of requests from one client port costs one search.
// Any thread; both questions block while they read the system's tables.
class ProcessAttribution {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::seconds keptFor{2};
    static constexpr qsizetype mostKept = 200;

    ProcessAttribution(Platform::SocketTable& table, Platform::SocketHolders& holders, quint32 user,
                       Clock clock = std::chrono::steady_clock::now);

    // The file name of the program's executable, or none.
    std::optional<QString> name(quint16 localPort);
    // Whether this process holds the socket from `clientPort` to `proxyPort`.
    bool isThisProcess(quint16 clientPort, quint16 proxyPort);
    // `name` without what was kept.
    std::optional<QString> search(quint16 localPort);

    // The two questions as the proxy asks them; this object must outlive the proxy.
    ClientAttribution hooks();

private:
    struct Kept {
        std::optional<QString> name;
        std::chrono::steady_clock::time_point at;
    };
    static constexpr qsizetype mostRecentOwners = 8;

    QList<qint32> recentOwners();
    void noteOwner(qint32 pid);

    Platform::SocketTable& m_table;
    Platform::SocketHolders& m_holders;
    const quint32 m_user;
    const Clock m_clock;
    std::mutex m_lock;
    QHash<quint16, Kept> m_kept;
    QList<qint32> m_recentOwners; // newest first
};

} // namespace Features::NetworkInspector
