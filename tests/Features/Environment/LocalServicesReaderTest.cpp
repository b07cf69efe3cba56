#include "Features/Environment/LocalServicesReader.h"

#include "Features/Environment/BrewServicesReader.h"
#include "Features/Ports/PortReader.h"
#include "Platform/Network/Fake/FakeSocketHolders.h"
#include "Platform/Network/Fake/FakeSocketTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Features::Environment::BrewServicesReader;
using Features::Environment::LocalService;
using Features::Environment::LocalServicesReader;
using ManagementKind = LocalService::Management::Kind;

namespace {

Platform::SocketTable::Entry listeningSocket(quint16 port, quint64 inode, quint32 user)
{
    Platform::SocketTable::Entry entry;
    entry.local.address = QByteArray(4, '\0');
    entry.local.port = port;
    entry.state = Platform::SocketTable::listeningState;
    entry.user = user;
    entry.inode = inode;
    return entry;
}

} // namespace

TEST(LocalServicesReader, JoinsBrewsListWithOurListenersAndSystemServices)
{
    QTemporaryDir folder;
    const QString brewPath = folder.filePath(QStringLiteral("brew"));
    QFile brew(brewPath);
    ASSERT_TRUE(brew.open(QIODevice::WriteOnly));
    brew.write("#!/bin/sh\necho '[{\"name\":\"redis\",\"status\":\"started\",\"user\":\"ana\"}]'\n");
    brew.close();
    brew.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Platform::Fake::FakeSocketTable table;
    table.table = {listeningSocket(6379, 1, 1000), listeningSocket(80, 2, 33), listeningSocket(5432, 3, 105)};
    Platform::Fake::FakeSocketHolders holders;
    holders.byInode.insert(1, {4242, 1, QStringLiteral("redis-server"), 1000u, {}});
    holders.userPrograms.insert(33, {QStringLiteral("nginx")});
    holders.userPrograms.insert(105, {QStringLiteral("postgres"), QStringLiteral("sshd")});
    Features::Ports::PortReader ports(table, holders, 1000);
    const BrewServicesReader brewReader({brewPath});

    const QList<LocalService> services = LocalServicesReader(brewReader, ports, QStringLiteral("ana")).read();
    ASSERT_EQ(services.size(), 3);
    EXPECT_EQ(services[0].id, QStringLiteral("postgres"));
    EXPECT_EQ(services[0].status, LocalService::Status::running);
    EXPECT_EQ(services[0].management.kind, ManagementKind::unknown) << "a system service is never ours to start or stop";
    EXPECT_EQ(services[1].id, QStringLiteral("redis"));
    EXPECT_EQ(services[1].management, (LocalService::Management{ManagementKind::homebrew, QStringLiteral("redis")}));
    EXPECT_EQ(services[1].listeningPort, 6379);
    EXPECT_EQ(services[2].id, QStringLiteral("nginx"));
    EXPECT_EQ(services[2].listeningPort, 80);
}
