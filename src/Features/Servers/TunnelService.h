#pragma once

#include "Features/Servers/Tunnel.h"
#include "Features/Servers/TunnelProcess.h"
#include "Features/Servers/TunnelState.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class StoreFile;
}

namespace Core {
class GatheringClock;
}

namespace Features::Servers {

class ExitingProcesses;
class OutputTail;
class ProcessRecordFile;
struct RecordedProcess;
struct SSHServer;

// The person's tunnels, kept in "tunnels.json", and the supervision of the
// started ones: each runs as its own ssh, is up once its forward answers,
// comes back after a transient failure (1, 2, 5, 10, then every 30 s),
// stops for good on any other, and is tried again at once after a wake or
// when the network returns. The ids of running ssh processes are kept in
// "tunnels.pids.json" so the next launch can end what a crash left. GUI thread.
class TunnelService : public QObject {
    Q_OBJECT
public:
    struct Environment {
        QString directory;
        QString home;
        QString executable;
        TunnelProcessStarter startProcess;
        std::function<std::optional<SSHServer>(const QUuid& serverID)> serverLookup;
        // Retries, up-checks and waits; its `now` is monotonic.
        Core::GatheringClock* clock = nullptr;
        std::function<QDateTime()> now;
        std::function<bool(qint64 port)> isListening;
        // Ends a recorded process when it still is that ssh; true when signalled.
        std::function<bool(const RecordedProcess&)> endLeftover;
    };

    explicit TunnelService(Environment environment);
    ~TunnelService() override;

    const QList<Tunnel>& tunnels() const { return m_tunnels; }
    TunnelState state(const QUuid& id) const { return m_states.value(id); }
    int countInState(TunnelState::Kind kind) const;

    // A tunnel with a problem is ignored; a new one is appended, not started;
    // an active one is restarted with its new settings.
    void save(const Tunnel& tunnel);
    void deleteTunnel(const QUuid& id);
    void deleteTunnels(const QUuid& serverID);
    void toggle(const QUuid& id);
    void start(const QUuid& id);
    void stop(const QUuid& id);
    void restart(const QUuid& id);

    // Ends what an earlier launch left running, then starts the tunnels
    // marked for launch.
    void startAutomatic();
    // Stops every tunnel and waits up to a second for the ssh processes.
    void stopAll();
    void sweepOrphans();

    // Waiting retries go 0.5 s from now (a wake, the network back).
    void retryWaitingNow();
    // While any tunnel is wanted running.
    bool isWatchingForRecovery() const { return !m_runs.isEmpty(); }
    // While any tunnel waits for a retry.
    bool hasWaitingRetries() const;

    QString pidFilePath() const;
    QString lastError() const { return m_lastError; }

    // Whether something listens on 127.0.0.1 at the port: a bind that finds
    // the address in use. Nothing is connected to.
    static bool isListeningOnLoopbackPort(qint64 port);
    // SIGTERM through a pidfd to a recorded process that is still ours and
    // still that ssh; waits half a second at most for it to end, so a tunnel
    // started next finds its port free.
    static bool endLeftoverProcess(const RecordedProcess& record);

signals:
    void tunnelsChanged();
    void statesChanged();
    void recoveryNeedsChanged();

private:
    struct Run;

    std::optional<Tunnel> tunnel(const QUuid& id) const;
    void setState(const QUuid& id, const TunnelState& state);
    void removeRun(const QUuid& id);
    QList<Tunnel> load();
    void persist();
    void launch(const Tunnel& tunnel, const SSHServer& server, Run& run);
    void pollReadiness(const QUuid& id, int generation, qint64 port);
    void markUp(const QUuid& id, int generation);
    void ended(const QUuid& id, int generation);
    void scheduleRetry(const QUuid& id, double delay);
    void retryNow(const QUuid& id);
    void writePids();
    void retire(std::unique_ptr<TunnelProcess> process);

    Environment m_environment;
    std::unique_ptr<Base::StoreFile> m_file;
    std::unique_ptr<ProcessRecordFile> m_pidFile;
    QList<Tunnel> m_tunnels;
    QHash<QUuid, TunnelState> m_states;
    QHash<QUuid, std::shared_ptr<Run>> m_runs;
    // Stopped processes until they have exited.
    std::unique_ptr<ExitingProcesses> m_exiting;
    QString m_lastError;
};

} // namespace Features::Servers
