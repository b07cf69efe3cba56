#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/SocketDiagMessages.h"
#include "Platform/Network/Sockets/TcpTableText.h"
#include "Support/LoopbackSockets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

using Platform::SocketEndpoint;
using Platform::SocketTable;

namespace {

SocketEndpoint at(const char* address, quint16 port)
{
    return {SocketEndpoint::addressFrom(QString::fromLatin1(address)), port};
}

// A connected pair of loopback sockets: the client's end and the accepted one.
struct LoopbackPair {
    quint16 port = 0;
    int listener = LoopbackSockets::listen(port);
    int client = LoopbackSockets::connect(port);
    int accepted = ::accept(listener, nullptr, nullptr);
    SocketEndpoint clientEnd = at("127.0.0.1", LoopbackSockets::localPort(client));
    SocketEndpoint serverEnd = at("127.0.0.1", port);

    ~LoopbackPair()
    {
        ::close(accepted);
        ::close(client);
        ::close(listener);
    }
};

QByteArray netlinkMessage(quint16 type, const QByteArray& payload)
{
    nlmsghdr header{};
    header.nlmsg_len = quint32(sizeof header + payload.size());
    header.nlmsg_type = type;
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += payload;
    bytes.append(NLMSG_ALIGN(bytes.size()) - bytes.size(), '\0');
    return bytes;
}

// 127.0.0.1:50000 to 127.0.0.1:8888, established, of uid 1000.
inet_diag_msg loopbackSocket()
{
    inet_diag_msg socket{};
    socket.idiag_family = AF_INET;
    socket.idiag_state = 1;
    socket.idiag_uid = 1000;
    socket.idiag_inode = 555;
    socket.id.idiag_sport = htons(50000);
    socket.id.idiag_dport = htons(8888);
    socket.id.idiag_src[0] = htonl(INADDR_LOOPBACK);
    socket.id.idiag_dst[0] = htonl(INADDR_LOOPBACK);
    return socket;
}

QByteArray socketMessage(const inet_diag_msg& socket, const QByteArray& attributes = {})
{
    return netlinkMessage(SOCK_DIAG_BY_FAMILY, QByteArray(reinterpret_cast<const char*>(&socket), sizeof socket) + attributes);
}

// An attribute of `size` bytes whose length says `length` (its own by
// default). Where a tcp_info keeps the bytes acked and received it holds
// 1000 times its type, plus 1 and 2.
QByteArray diagAttribute(quint16 type, qsizetype size, qsizetype length = -1)
{
    rtattr header{};
    header.rta_len = quint16(length < 0 ? RTA_LENGTH(size) : RTA_LENGTH(length));
    header.rta_type = type;
    QByteArray payload(size, '\0');
    if (size >= 136) {
        const quint64 acked = type * 1000 + 1;
        const quint64 received = type * 1000 + 2;
        std::memcpy(payload.data() + 120, &acked, sizeof acked);
        std::memcpy(payload.data() + 128, &received, sizeof received);
    }
    QByteArray bytes = QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + payload;
    bytes.append(RTA_ALIGN(bytes.size()) - bytes.size(), '\0');
    return bytes;
}

QByteArray tcpInfo(qsizetype size, qsizetype length = -1)
{
    return diagAttribute(INET_DIAG_INFO, size, length);
}

} // namespace

TEST(TcpTableText, ReadsEachSocketLineAndSkipsWhatDoesNotRead)
{
    const QByteArray table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 4242 1 0\n"
        "   1: 0100007F:C350 0100007F:1F90 01 00000000:00000000 00:00000000 00000000     0        0 77 1 0\n"
        "   2: garbage\n"
        "   3: 0100007F:ZZZZ 0100007F:1F90 01 00000000:00000000 00:00000000 00000000     0        0 78 1 0\n";
    const QList<SocketTable::Entry> entries = Platform::TcpTableText::parse(table);
    EXPECT_EQ(entries, (QList<SocketTable::Entry>{{at("127.0.0.1", 8080), at("0.0.0.0", 0), 10, 1000, 4242},
                                                  {at("127.0.0.1", 50000), at("127.0.0.1", 8080), 1, 0, 77}}));
    const QByteArray six = "  sl  local_address                         remote_address                        st\n"
                           "   0: 00000000000000000000000001000000:1F90 0000000000000000FFFF00000100007F:C350 01 "
                           "00000000:00000000 00:00000000 00000000  1000        0 99 1 0\n";
    EXPECT_EQ(Platform::TcpTableText::parse(six),
              (QList<SocketTable::Entry>{{at("::1", 8080), at("::ffff:127.0.0.1", 50000), 1, 1000, 99}}));
}

TEST(TcpTableText, ReadsEachFieldUpToItsBound)
{
    // sl, local, remote, state, tx:rx, tr:when, retransmits, uid, timeout, inode.
    const auto line = [](const char* local, const char* state, const char* user) {
        return QByteArray("  sl  local_address rem_address   st\n   0: ") + local + " 00000000:0000 " + state
            + " 00000000:00000000 00:00000000 00000000 " + user + " 0 4242 1 0\n";
    };
    const struct {
        const char* what;
        QByteArray table;
        QList<SocketTable::Entry> entries;
    } cases[] = {
        {"lowercase hexadecimal", line("0100007f:1f90", "0a", "1000"), {{at("127.0.0.1", 8080), at("0.0.0.0", 0), 10, 1000, 4242}}},
        {"the largest port, state and user", line("0100007F:FFFF", "FF", "4294967295"),
         {{at("127.0.0.1", 65535), at("0.0.0.0", 0), 255, 4294967295u, 4242}}},
        {"a port of sixteen digits", line("0100007F:0000000000001F90", "01", "0"), {{at("127.0.0.1", 8080), at("0.0.0.0", 0), 1, 0, 4242}}},
        {"a port of seventeen digits", line("0100007F:00000000000001F90", "01", "0"), {}},
        {"an address without its port", line("0100007F:", "01", "0"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::TcpTableText::parse(c.table), c.entries) << c.what;
}

TEST(SocketDiagMessages, ReadsSocketsUntilTheEndAndStopsAtAnErrorOrACutMessage)
{
    const QByteArray one = socketMessage(loopbackSocket());
    QList<SocketTable::Entry> entries;
    EXPECT_EQ(Platform::SocketDiagMessages::parse(one + one, entries), Platform::SocketDiagMessages::Reading::more);
    EXPECT_EQ(Platform::SocketDiagMessages::parse(one + netlinkMessage(NLMSG_DONE, QByteArray(4, '\0')), entries),
              Platform::SocketDiagMessages::Reading::done);
    const SocketTable::Entry expected{at("127.0.0.1", 50000), at("127.0.0.1", 8888), 1, 1000, 555};
    EXPECT_EQ(entries, (QList<SocketTable::Entry>{expected, expected, expected}));

    nlmsgerr missing{};
    missing.error = -ENOENT;
    int error = 0;
    EXPECT_EQ(Platform::SocketDiagMessages::parse(
                  netlinkMessage(NLMSG_ERROR, QByteArray(reinterpret_cast<const char*>(&missing), sizeof missing)), entries,
                  &error),
              Platform::SocketDiagMessages::Reading::failed);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(Platform::SocketDiagMessages::parse(one.first(one.size() - 8), entries),
              Platform::SocketDiagMessages::Reading::failed);
    EXPECT_EQ(Platform::SocketDiagMessages::parse(
                  netlinkMessage(NLMSG_ERROR, QByteArray(reinterpret_cast<const char*>(&missing), sizeof missing)), entries),
              Platform::SocketDiagMessages::Reading::failed)
        << "an error, its number not asked for";
    EXPECT_EQ(Platform::SocketDiagMessages::parse(netlinkMessage(NLMSG_DONE, {}), entries),
              Platform::SocketDiagMessages::Reading::done)
        << "an end of only its header";

    inet_diag_msg six = loopbackSocket();
    six.idiag_family = AF_INET6;
    six.id.idiag_src[0] = six.id.idiag_dst[0] = 0;
    six.id.idiag_src[3] = six.id.idiag_dst[3] = htonl(1);
    entries.clear();
    EXPECT_EQ(Platform::SocketDiagMessages::parse(socketMessage(six, tcpInfo(136)), entries),
              Platform::SocketDiagMessages::Reading::more)
        << "counts in the message, none asked for";
    EXPECT_EQ(entries, (QList<SocketTable::Entry>{{at("::1", 50000), at("::1", 8888), 1, 1000, 555}}));
}

TEST(SocketDiagMessages, TakesTheTransferCountsFromATcpInfoLongEnoughToHoldThem)
{
    const struct {
        const char* what;
        QByteArray attributes;
        QList<SocketTable::TransferCount> counts;
    } cases[] = {
        {"a tcp_info that ends the message", tcpInfo(136), {{555, 2002, 2001}}},
        {"after an empty attribute and another of the same size",
         diagAttribute(INET_DIAG_MEMINFO, 0) + diagAttribute(INET_DIAG_MEMINFO, 136) + tcpInfo(136), {{555, 2002, 2001}}},
        {"a tcp_info too short, as older kernels send", tcpInfo(120), {}},
        {"a tcp_info whose length runs past the message", tcpInfo(136, 200), {}},
    };
    for (const auto& c : cases) {
        QList<SocketTable::Entry> entries;
        QList<SocketTable::TransferCount> counts;
        EXPECT_EQ(Platform::SocketDiagMessages::parse(socketMessage(loopbackSocket(), c.attributes), entries, nullptr, &counts),
                  Platform::SocketDiagMessages::Reading::more)
            << c.what;
        EXPECT_EQ(counts, c.counts) << c.what;
    }
}

TEST(LinuxSocketTable, FindsTheOwnerOfALoopbackConnectionThroughNetlinkOrTheTextTables)
{
    LoopbackPair pair;
    QTemporaryDir noTables;
    for (const bool netlink : {true, false}) {
        SCOPED_TRACE(netlink ? "netlink" : "/proc/net");
        Platform::Linux::LinuxSocketTable table(netlink ? noTables.path() : QStringLiteral("/proc/net"), netlink);
        const std::optional<SocketTable::Entry> client = table.find(pair.clientEnd, pair.serverEnd);
        ASSERT_TRUE(client);
        EXPECT_EQ(client->user, ::getuid());
        EXPECT_EQ(client->state, 1);
        EXPECT_NE(client->inode, 0u);
        EXPECT_FALSE(table.find(pair.clientEnd, at("127.0.0.1", 1)));
        const std::optional<QList<SocketTable::Entry>> all = table.entries();
        ASSERT_TRUE(all);
        EXPECT_TRUE(std::any_of(all->cbegin(), all->cend(), [&](const SocketTable::Entry& entry) {
            return entry.local == pair.serverEnd && entry.remote == pair.clientEnd;
        }));
    }
}

TEST(LinuxSocketTable, WithoutNetlinkOrTablesThereIsNoReading)
{
    QTemporaryDir empty;
    Platform::Linux::LinuxSocketTable table(empty.path(), false);
    EXPECT_FALSE(table.entries());
    EXPECT_FALSE(table.find(at("127.0.0.1", 1), at("127.0.0.1", 2)));
}
