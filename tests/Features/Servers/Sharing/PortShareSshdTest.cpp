#include "Features/Servers/Sharing/PortShareService.h"

#include "Features/Ports/PortReader.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/SshTunnelProcess.h"
#include "Features/Servers/TunnelService.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/Eventually.h"
#include "Support/LoopbackSockets.h"
#include "Support/SshSessionsRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <csignal>
#include <unistd.h>

using namespace Features::Servers;

namespace {

// Running, not a zombie left for a parent to reap.
bool isRunning(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < line.size() && line.at(state) != 'Z';
}

// A keyed relay of the test's own: a private sshd whose forced command
// prints an address under a test domain and keeps the session open.
struct RelayRig : SshSessionsRig {
    qint64 wallOffset = 0; // seconds the service's wall clock is moved on
    QList<ShareEvent> events;
    std::unique_ptr<PortShareService> service;

    RelayRig()
    {
        const QString script = sshd.folder() + QStringLiteral("/relay.sh");
        QFile file(script);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("#!/bin/sh\necho $$ >>%1\n"
                                      "printf '\\033[32mYour address: https://me.keys.test\\033[0m\\r\\n'\n"
                                      "exec sleep 3600\n")
                           .arg(sessionsFile())
                           .toUtf8());
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sshd.addConfiguration(QStringLiteral("ForceCommand %1").arg(script));
    }

    // Without a terminal, a session's command outlives the ssh that ended
    // and the sshd that ran it; the rig's end with it.
    ~RelayRig()
    {
        service.reset();
        sshd.stop();
        for (const pid_t session : sessions()) {
            ::kill(session, SIGKILL);
            EXPECT_TRUE(eventually([session] { return !isRunning(session); })) << "relay session " << session;
        }
    }

    QString sessionsFile() const { return sshd.folder() + QStringLiteral("/sessions"); }

    QList<pid_t> sessions() const
    {
        QFile file(sessionsFile());
        QList<pid_t> pids;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    pids.append(pid_t(line.toInt()));
        return pids;
    }

    PortShareService& start(double localPortGrace = 60)
    {
        ShareRelays relays;
        relays.keyed = {ShareProvider::keyedRelay, QStringLiteral("keys.test"), QStringLiteral("127.0.0.1"), {},
                        QStringLiteral("keys.test"), {}, 0};
        const QStringList reach{QStringLiteral("-p"), QString::number(sshd.port()), QStringLiteral("-i"),
                                sshd.userKey(), QStringLiteral("-o"), QStringLiteral("IdentitiesOnly=yes")};
        service = std::make_unique<PortShareService>(PortShareService::Environment{
            .directory = folder.path(),
            .executable = QStringLiteral("/usr/bin/ssh"),
            .relays = relays,
            .startProcess = [reach](const QString& executable, const QStringList& arguments) {
                return SshTunnelProcess::startReadingOutput(executable, reach + arguments);
            },
            .clock = &clock,
            .now = [this] { return wallNow(wallOffset); },
            .endLeftover = TunnelService::endLeftoverProcess,
            .localPortGrace = localPortGrace,
        });
        service->onEvent = [this](const ShareEvent& event) { events.append(event); };
        return *service;
    }

    ShareState::Kind kind() const { return service->shares().value(0).state.kind; }
};

} // namespace

TEST(PortSharesOverSsh, AKeyedShareGetsItsAddressComesBackAfterARestartAndExpires)
{
    RelayRig rig;
    START_SSHD(rig);
    quint16 port = 0;
    const int listener = LoopbackSockets::listen(port);
    PortShareService& service = rig.start();
    service.begin({port, ShareProvider::keyedRelay, ShareLength::thirtyMinutes, std::nullopt});
    ASSERT_TRUE(rig.waitFor([&] { return rig.kind() == ShareState::Kind::up; }))
        << service.shares().value(0).state.ending.message().toStdString();
    EXPECT_EQ(service.shares().value(0).address, QUrl(QStringLiteral("https://me.keys.test")));
    ASSERT_TRUE(QFileInfo::exists(service.pidFilePath()));

    rig.sshd.stop();
    ASSERT_TRUE(rig.waitFor([&] { return rig.kind() == ShareState::Kind::retrying; }));
    ASSERT_TRUE(rig.sshd.start());
    ASSERT_TRUE(rig.waitFor([&] { return rig.kind() == ShareState::Kind::up; }, 30000));
    ASSERT_EQ(rig.events.size(), 1); // the same address back is no news

    rig.wallOffset = 1800;
    ASSERT_TRUE(rig.waitFor([&] { return rig.kind() == ShareState::Kind::ended; }));
    EXPECT_EQ(service.shares().value(0).state.ending, ShareEnding::of(ShareEnding::Kind::expired));
    EXPECT_EQ(rig.events.last().kind, ShareEvent::Kind::ended);
    EXPECT_TRUE(rig.waitFor([&] { return !QFileInfo::exists(service.pidFilePath()); }));
    ::close(listener);
}

TEST(PortSharesOverSsh, AShareEndsWhenNothingListensOnItsPortAnyMore)
{
    RelayRig rig;
    START_SSHD(rig);
    quint16 port = 0;
    const int listener = LoopbackSockets::listen(port);
    PortShareService& service = rig.start(1);
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
    service.listeningPorts = [&reader] {
        QSet<int> ports;
        for (const Features::Ports::ListeningPort& entry : reader.listening())
            ports.insert(entry.port);
        return ports;
    };
    service.begin({port, ShareProvider::keyedRelay, ShareLength::untilStopped, std::nullopt});
    ASSERT_TRUE(rig.waitFor([&] { return rig.kind() == ShareState::Kind::up; }));
    rig.clock.advance(6);
    EXPECT_EQ(rig.kind(), ShareState::Kind::up);
    ::close(listener);
    ASSERT_TRUE(rig.waitFor([&] { return rig.kind() == ShareState::Kind::ended; }));
    EXPECT_EQ(service.shares().value(0).state.ending, ShareEnding::localPortClosed(port));
}

TEST(PortSharesOverSsh, TheAnonymousRelaysRecordedOutputGivesItsAddress)
{
    // Logging in without a key is not something a private sshd allows: a
    // stand-in ssh prints what the relay printed, escapes and long lines included.
    QTemporaryDir folder;
    const QString fixture = folder.filePath(QStringLiteral("ssh"));
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n"
               "echo \"Warning: Permanently added 'open.test' (ED25519) to the list of known hosts.\" >&2\n"
               "printf '\\033[1m===\\033[0m Welcome\\r\\n'\n"
               "printf '%3000s\\n' x\n"
               "printf 'abc123.share.test tunneled with tls termination, \\033[32mhttps://abc123.share.test\\033[0m\\r\\n'\n"
               "exec sleep 3600\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ManualGatheringClock clock;
    ShareRelays relays;
    relays.anonymous = {ShareProvider::anonymousRelay, QStringLiteral("open.test"), QStringLiteral("open.test"),
                        QStringLiteral("anon"), QStringLiteral("share.test"), {}, 80};
    PortShareService service(PortShareService::Environment{
        .directory = folder.path(),
        .executable = fixture,
        .relays = relays,
        .startProcess = SshTunnelProcess::startReadingOutput,
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .endLeftover = TunnelService::endLeftoverProcess,
    });
    QList<ShareEvent> events;
    service.onEvent = [&events](const ShareEvent& event) { events.append(event); };
    service.begin({8080, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt});
    QElapsedTimer waited;
    waited.start();
    while (events.isEmpty() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().share.address, QUrl(QStringLiteral("https://abc123.share.test")));
    service.stopAll();
    EXPECT_FALSE(QFileInfo::exists(service.pidFilePath()));
}
