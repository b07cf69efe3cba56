#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Platform/Network/Sockets/ProcessNetworkTotals.h"
#include "Platform/Network/Sockets/SocketProcessNetworkReader.h"
#include "Support/LoopbackSockets.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

using Platform::ProcessNetworkReader;
using Platform::ProcessNetworkTotals;
using Platform::SocketTable;

namespace {

const auto everyoneAlive = [](qint32) { return true; };

} // namespace

TEST(ProcessNetworkTotals, GrowByEachSocketsIncreaseAndNeverGoBack)
{
    ProcessNetworkTotals totals;
    using Reading = ProcessNetworkReader::Reading;
    // Two sockets of 7, one of another user (no holder).
    EXPECT_EQ(totals.add({{1, 100, 10}, {2, 50, 5}, {3, 999, 999}}, {{1, 7}, {2, 7}}, everyoneAlive),
              (Reading{{7, {150, 15}}}));
    // Socket 2 closes; socket 1 moves on; a new socket 4 brings what it moved.
    EXPECT_EQ(totals.add({{1, 130, 20}, {4, 5, 1}}, {{1, 7}, {4, 7}}, everyoneAlive), (Reading{{7, {185, 26}}}));
    // Inode 1 is used again by another process, which starts afresh.
    EXPECT_EQ(totals.add({{1, 3, 3}, {4, 5, 1}}, {{1, 8}, {4, 7}}, everyoneAlive),
              (Reading{{7, {185, 26}}, {8, {3, 3}}}));
    // 8 holds nothing now and has exited; 7 holds nothing but still runs.
    EXPECT_EQ(totals.add({}, {}, [](qint32 pid) { return pid == 7; }), (Reading{{7, {185, 26}}}));
    // A socket listed twice counts once.
    EXPECT_EQ(totals.add({{9, 10, 0}, {9, 10, 0}}, {{9, 7}}, everyoneAlive), (Reading{{7, {195, 26}}}));
}

TEST(SocketProcessNetworkReader, CountsThisProcesssLoopbackTraffic)
{
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    if (!table.transferCounts())
        GTEST_SKIP() << "socket diagnostics with tcp_info cannot be asked here";
    quint16 port = 0;
    const int listener = LoopbackSockets::listen(port);
    const int client = LoopbackSockets::connect(port);
    const int server = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(server, 0);
    Platform::Linux::SocketProcessNetworkReader reader(table, holders);
    const auto before = reader.read();
    ASSERT_TRUE(before);
    const QByteArray payload(64 * 1024, 'x');
    ASSERT_EQ(::write(client, payload.constData(), size_t(payload.size())), payload.size());
    QByteArray received(payload.size(), '\0');
    qsizetype got = 0;
    while (got < payload.size()) {
        const ssize_t n = ::read(server, received.data() + got, size_t(payload.size() - got));
        ASSERT_GT(n, 0);
        got += n;
    }
    const auto after = reader.read();
    ASSERT_TRUE(after);
    const auto self = qint32(::getpid());
    // Both ends are ours: what one sent and had acknowledged the other received.
    EXPECT_GE(after->value(self).bytesIn - before->value(self).bytesIn, quint64(payload.size()));
    EXPECT_GE(after->value(self).bytesOut - before->value(self).bytesOut, quint64(payload.size()));
    ::close(server);
    ::close(client);
    ::close(listener);
}
