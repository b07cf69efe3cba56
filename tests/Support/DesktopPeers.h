#pragma once

#include "Support/PrivateBus.h"
#include "Support/PrivateXfconfd.h"
#include "Support/StandInPeer.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QThread;

// Every desktop service the application talks to, on a private session bus
// and a private "system" bus that activate nothing, each able to stop
// answering: Xfce's settings daemon itself (stopped with SIGSTOP), and
// stand-ins for the rest, served from a thread of their own.
class DesktopPeers {
public:
    enum class Peer {
        xfconf,
        dconf,
        fileManager,
        mediaPlayer,
        notifications,
        logind,
        screenSaver,
        accessibility,
        networkManager,
        udisks,
        upower,
    };
    static QList<Peer> all();
    // A name fit for a test's name ("xfconf", "networkManager").
    static QString nameOf(Peer peer);

    DesktopPeers();
    ~DesktopPeers();
    DesktopPeers(const DesktopPeers&) = delete;
    DesktopPeers& operator=(const DesktopPeers&) = delete;

    // Both buses, xfconfd and every stand-in came up.
    bool isRunning() const { return m_problem.isEmpty(); }
    static bool isInstalled();
    QString problem() const { return m_problem; }

    const QString& sessionAddress() const { return m_session.address(); }
    const QString& systemAddress() const { return m_system.address(); }
    // Points this process's session and system buses at the private ones, on
    // an Xfce desktop; before anything connects to either.
    void useInThisProcess() const;

    PrivateXfconfd& xfconfd() { return *m_xfconfd; }
    void stall(Peer peer);
    // How many calls reached a stand-in (none for xfconfd, which is real).
    int callsTo(Peer peer) const;

private:
    struct Served {
        Peer peer;
        QString connection;
        std::unique_ptr<StandInPeer> object;
    };
    void serve(Peer peer, const QString& address, const QStringList& names);

    PrivateBus m_session;
    PrivateBus m_system;
    std::unique_ptr<PrivateXfconfd> m_xfconfd;
    std::unique_ptr<QThread> m_thread;
    std::vector<Served> m_served;
    QString m_problem;
};
