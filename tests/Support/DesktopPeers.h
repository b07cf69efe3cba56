#pragma once

#include "Support/PrivateBus.h"
#include "Support/PrivateXfconfd.h"
#include "Support/StandInPeer.h"

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <memory>
#include <optional>

class ClipboardOwnerClient;
class QThread;

// Every desktop service the application talks to, on a private session bus
// and a private "system" bus that activate nothing, each able to stop
// answering: Xfce's settings daemon itself (stopped with SIGSTOP, so the
// xfconf-query the application runs stalls too), and stand-ins for the rest,
// served from a thread of their own. On a display, the other programs that
// own its CLIPBOARD (an image and a text) and PRIMARY (a text) as well; the
// tray host (a StatusNotifierWatcher) takes its name only when stalled, as
// the only host there is.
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
        clipboardOwner,
        primaryOwner,
        trayHost,
        // The accessibility bus's launcher, beside its registry: it always
        // answers, and is not among `all()`.
        accessibilityLauncher,
    };
    static QList<Peer> all();
    // A name fit for a test's name ("xfconf", "networkManager").
    static QString nameOf(Peer peer);
    static std::optional<Peer> named(const QString& name);

    // With a display's name, its selections' owners too.
    explicit DesktopPeers(const QByteArray& display = {});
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
    // The same for a program started with this environment.
    QProcessEnvironment environment() const;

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
    std::unique_ptr<ClipboardOwnerClient> m_clipboardOwner;
    std::unique_ptr<ClipboardOwnerClient> m_primaryOwner;
    QString m_problem;
};
