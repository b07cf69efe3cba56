#include "Features/NetworkInspector/Proxy/ProcessAttribution.h"

#include "Base/Process/ChildProcess.h"
#include "Platform/Network/Fake/FakeSocketHolders.h"
#include "Platform/Network/Fake/FakeSocketTable.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/LoopbackSockets.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Features::NetworkInspector::ProcessAttribution;
using Platform::SocketEndpoint;
using Platform::SocketTable;

namespace {

constexpr quint32 ourUser = 1000;
const QByteArray loopback("\x7f\x00\x00\x01", 4);

class ProcessAttributionTest : public ::testing::Test {
protected:
    void holds(quint16 localPort, quint64 inode, qint32 pid, const QString& program, quint32 user = ourUser,
               quint16 remotePort = 8888)
    {
        table.table.append(SocketTable::Entry{{loopback, localPort}, {loopback, remotePort}, 1, user, inode});
        holders.byInode.insert(inode, {pid, 1, program, user, {}});
    }

    Platform::Fake::FakeSocketTable table;
    Platform::Fake::FakeSocketHolders holders;
    std::chrono::steady_clock::time_point now{100s};
    ProcessAttribution attribution{table, holders, ourUser, [this] { return now; }};
};

} // namespace

TEST_F(ProcessAttributionTest, KeepsAnAnswerTwoSecondsNoneIncluded)
{
    holds(50000, 11, 40, QStringLiteral("curl"));
    EXPECT_EQ(attribution.name(50000), "curl");
    table.table.clear();
    now += 1s;
    EXPECT_EQ(attribution.name(50000), "curl") << "kept";
    now += 1s;
    EXPECT_EQ(attribution.name(50000), std::nullopt) << "two seconds later it searches again";
    holds(50000, 12, 41, QStringLiteral("wget"));
    now += 1500ms;
    EXPECT_EQ(attribution.name(50000), std::nullopt) << "a kept none is an answer";
    EXPECT_EQ(holders.holderQuestions, 1);
}

TEST_F(ProcessAttributionTest, EmptiesWhatItKeptPastTwoHundredEntries)
{
    for (quint16 port = 1; port <= 201; ++port)
        attribution.name(port);
    holds(1, 11, 40, QStringLiteral("curl"));
    attribution.name(202); // finds 201 kept: empties them before keeping this one
    EXPECT_EQ(attribution.name(1), "curl") << "port 1 was forgotten, so searched again";
}

TEST_F(ProcessAttributionTest, NamesOnlyThisUsersSocketsAndStopsAtAnUnreadableProgram)
{
    holds(50001, 21, 50, QStringLiteral("?"));
    holds(50001, 22, 51, QStringLiteral("firefox"));
    EXPECT_EQ(attribution.search(50001), std::nullopt) << "the first holder's program cannot be read";

    holds(50002, 23, 52, QStringLiteral("intruder"), ourUser + 1);
    EXPECT_EQ(attribution.search(50002), std::nullopt);
    EXPECT_EQ(attribution.search(50003), std::nullopt);
}

TEST_F(ProcessAttributionTest, LooksFirstAmongRecentOwners)
{
    holds(50004, 31, 60, QStringLiteral("firefox"));
    holds(50005, 32, 61, QStringLiteral("curl"));
    attribution.search(50004);
    attribution.search(50005);
    attribution.search(50004);
    EXPECT_EQ(holders.lookedInFirst, (QList<qint32>{61, 60}));
}

TEST_F(ProcessAttributionTest, RecognisesOnlyItsOwnSocketToTheProxy)
{
    holds(50006, 41, 70, QStringLiteral("tessary"));
    holds(50007, 42, 71, QStringLiteral("curl"));
    holders.own = {41, 99};
    EXPECT_TRUE(attribution.isThisProcess(50006, 8888));
    EXPECT_FALSE(attribution.isThisProcess(50006, 9999)) << "the socket goes elsewhere";
    EXPECT_FALSE(attribution.isThisProcess(50007, 8888));
}

TEST(ProcessAttributionOnThisMachine, NamesAChildConnectedToAListenerAndKnowsItsOwnConnection)
{
    quint16 listenerPort = 0;
    const int listener = LoopbackSockets::listen(listenerPort);
    ASSERT_GE(listener, 0);
    Base::ChildProcess::Launch launch;
    launch.executable = QStringLiteral("/bin/bash");
    launch.arguments = {QStringLiteral("-c"), QStringLiteral("exec 3<>/dev/tcp/127.0.0.1/%1; read -t 20 line").arg(listenerPort)};
    launch.input = Base::ChildProcess::Stream::pipe;
    const auto child = Base::ChildProcess::start(launch);
    ASSERT_TRUE(child);
    const int fromChild = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(fromChild, 0);
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    ASSERT_EQ(::getpeername(fromChild, reinterpret_cast<sockaddr*>(&peer), &length), 0);
    const quint16 childPort = ntohs(reinterpret_cast<sockaddr_in&>(peer).sin_port);

    const int ours = LoopbackSockets::connect(listenerPort);
    ASSERT_GE(ours, 0);
    const int toUs = ::accept(listener, nullptr, nullptr);

    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    ProcessAttribution attribution(table, holders, quint32(::getuid()));
    EXPECT_EQ(attribution.name(childPort), "bash");
    EXPECT_FALSE(attribution.isThisProcess(childPort, listenerPort));
    EXPECT_TRUE(attribution.isThisProcess(LoopbackSockets::localPort(ours), listenerPort));

    for (const int socket : {fromChild, ours, toUs, listener})
        ::close(socket);
}
