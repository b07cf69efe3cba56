#pragma once

#include "Base/Files/FileDescriptor.h"
#include "Platform/Network/Sockets/SocketTable.h"

#include <QString>

#include <mutex>

namespace Platform::Linux {

// The kernel's TCP sockets: asked through socket diagnostics (one netlink
// question for one socket, one dump for all), else read from the text tables
// /proc/net/tcp and tcp6 where netlink is not available. Questions about one
// socket, asked for every connection the proxy takes, share one netlink
// socket kept open. Safe from any thread.
class LinuxSocketTable : public SocketTable {
public:
    // `procNet` holds the text tables (a test points it at fixtures).
    explicit LinuxSocketTable(QString procNet = QStringLiteral("/proc/net"), bool useNetlink = true);

    std::optional<QList<Entry>> entries() override;
    // Asks the kernel for listening sockets only: a few hundred entries
    // where the whole table may hold thousands of connections.
    std::optional<QList<Entry>> listening() override;
    std::optional<Entry> find(const SocketEndpoint& local, const SocketEndpoint& remote) override;
    // Netlink alone: the text tables have no counts.
    std::optional<QList<TransferCount>> transferCounts() override;

private:
    std::optional<QList<Entry>> dump(quint32 states);
    std::optional<QList<Entry>> textEntries() const;
    std::optional<QList<Entry>> askAboutOne(int family, const SocketEndpoint& local, const SocketEndpoint& remote);

    QString m_procNet;
    bool m_useNetlink;
    std::mutex m_lock;
    Base::FileDescriptor m_question;
};

} // namespace Platform::Linux
