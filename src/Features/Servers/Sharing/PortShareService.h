#pragma once

#include "Features/Servers/Sharing/PortShare.h"
#include "Features/Servers/Sharing/ShareEvent.h"
#include "Features/Servers/Sharing/ShareRefusal.h"
#include "Features/Servers/Sharing/ShareRelay.h"
#include "Features/Servers/Sharing/ShareRequest.h"
#include "Features/Servers/TunnelProcess.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
class GatheringClock;
}

namespace Features::Servers {

class ExitingProcesses;
class ProcessRecordFile;
struct RecordedProcess;

// Runs the public shares of local ports: one ssh reverse forward to a relay
// per share, its address read from ssh's output, a keyed share brought back
// after a drop, and every share ended for a reason: its time, its port
// closing, sleep, quit, a failure. At most three run; the three last ended
// stay listed. The running ssh processes are kept in "shares.pids.json" so
// the next launch ends what a crash left. GUI thread.
class PortShareService : public QObject {
    Q_OBJECT
public:
    struct Environment {
        QString directory;
        QString executable;
        ShareRelays relays;
        // Both output streams piped.
        TunnelProcessStarter startProcess;
        // Deadlines, reconnects and the ticker; its `now` is monotonic.
        Core::GatheringClock* clock = nullptr;
        std::function<QDateTime()> now;
        // Ends a recorded process when it still is that ssh; true when signalled.
        std::function<bool(const RecordedProcess&)> endLeftover;
        double addressDeadline = 20;
        double localPortGrace = 60;
    };

    explicit PortShareService(Environment environment);
    ~PortShareService() override;

    // The ports something listens on; asked off the GUI thread. Unset, no port is checked.
    std::function<QSet<int>()> listeningPorts;
    // Each share event, on the GUI thread, after `shares` changed.
    std::function<void(const ShareEvent&)> onEvent;

    const QList<PortShare>& shares() const { return m_shares; }
    QList<PortShare> active() const;
    const ShareRelays& relays() const { return m_environment.relays; }

    std::optional<ShareRefusal> refusal(int port) const;
    // Callers ask `refusal` first; reached only after the person confirmed.
    void begin(const ShareRequest& request);
    // Ends it without an event and drops it from the list.
    void stop(const QUuid& id);
    // Drops an ended share from the list.
    void dismiss(const QUuid& id);

    // Every running share ends as slept, each with its event.
    void endForSleep();
    // At quit: every share ends without events; waits up to a second for ssh.
    void stopAll();
    // At launch: ends the ssh processes an earlier launch left running.
    void sweepOrphans();

    bool isTicking() const { return m_ticker.has_value(); }
    // While a check of the shared ports' listeners is under way.
    bool isCheckingPorts() const;
    QString pidFilePath() const;
    QString knownHostsPath() const;

signals:
    void sharesChanged();
    // The watchers start with the first running share and stop with the last.
    void watchingChanged(bool watching);

private:
    struct Run;

    PortShare* share(const QUuid& id);
    void launch(const QUuid& id);
    void prepareKnownHosts();
    void addressFound(const QUuid& id, int generation, const QUrl& address);
    void deadlinePassed(const QUuid& id, int generation);
    void exited(const QUuid& id, int generation);
    void finish(const QUuid& id, const ShareEnding& ending, bool tell);
    void trimEnded();
    void tell(const ShareEvent& event);
    void startWatching();
    void stopWatching();
    void tick();
    void checkLocalPorts();
    void judgeLocalPorts(const QSet<int>& listening, double now);
    void writePids();

    Environment m_environment;
    QList<PortShare> m_shares;
    QHash<QUuid, std::shared_ptr<Run>> m_runs;
    std::optional<int> m_ticker;
    int m_tickCount = 0;
    int m_portCheckGeneration = 0;
    std::unique_ptr<ProcessRecordFile> m_pidFile;
    std::unique_ptr<ExitingProcesses> m_exiting;
    // Last, so a check under way ends before what it refers to goes.
    std::unique_ptr<Base::QueuedWork> m_portCheck;
};

} // namespace Features::Servers
