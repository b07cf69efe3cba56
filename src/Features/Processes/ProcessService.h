#pragma once

#include "Base/Process/ProcessSignal.h"
#include "Base/Result.h"
#include "Features/Processes/RunningProcess.h"
#include "Features/Processes/SystemStrain.h"
#include "Platform/Applications/RunningApplication.h"
#include "Platform/Hardware/Processes/ProcessTable.h"
#include "Platform/Network/Sockets/ProcessNetworkReader.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Processes {

// The one process sampler: while started, every process with its rates is
// sampled off the GUI thread, one sample at a time, and published with the
// strain of that sample. It also carries out what the person asks of one of
// their own processes, each time first making sure the pid still names the
// process that was shown. GUI thread.
class ProcessService : public QObject {
    Q_OBJECT
public:
    enum class Action { quit, forceQuit, suspend, resume };

    // What a sample read: the table, its network totals and when.
    struct Sample {
        Platform::ProcessTable::Snapshot table;
        std::optional<Platform::ProcessNetworkReader::Reading> network;
        double takenAt = 0; // seconds on a monotonic clock
        qint32 gpuPid = 0; // the process watched, 0 for none
        QList<Platform::DrmClientTimes> gpu;
    };
    // The baselines a sample is measured against.
    struct Baseline {
        QHash<qint32, Platform::ProcessTable::Counters> counters;
        double countersAt = 0; // 0: none yet
        Platform::ProcessNetworkReader::Reading network;
        double networkAt = 0; // when `network` was read; 0: none yet
        qint32 gpuPid = 0;
        QList<Platform::DrmClientTimes> gpu;
        double gpuAt = 0;
    };

    struct Environment {
        // On the poll queue.
        std::function<Platform::ProcessTable::Snapshot()> sample;
        std::function<std::optional<Platform::ProcessNetworkReader::Reading>()> network;
        std::function<void()> stopSampling;
        std::function<QList<Platform::DrmClientTimes>(qint32 pid)> gpuClients = {};
        // On the GUI thread.
        std::function<QList<Platform::RunningApplication>()> applications;
        std::function<double()> now; // monotonic seconds
        // The start ticks and executable of the pid now; none once it has gone.
        std::function<std::optional<std::pair<quint64, std::optional<QString>>>(qint32 pid)> identity;
        // Holds the pid, asks the check, signals (see Base::ProcessSignal::sendChecked).
        std::function<Base::ProcessSignal::Sending(qint32 pid, int signal, const std::function<bool()>& check)>
            signal;
        // Asks an application to quit as its own menu would.
        std::function<void(const Platform::RunningApplication&)> askToQuit;
        // Calls back with true once the pid has exited, false after `seconds`.
        std::function<void(qint32 pid, double seconds, std::function<void(bool)> ended)> waitForExit;
        std::function<Base::Result<void>(const QString& entryFile)> launch;
        qint32 ownPid = 0;
        quint32 ownUser = 0;
    };

    explicit ProcessService(Environment environment);
    ~ProcessService() override;

    const QList<RunningProcess>& processes() const { return m_processes; }
    const std::optional<SystemStrain>& strain() const { return m_strain; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool showsNetwork() const { return m_showsNetwork; }
    bool isStarted() const { return m_timer.isActive(); }
    bool isSampling() const;

    // A first sample now (without rates), then one every `interval` seconds.
    void start(double interval);
    // Forgets the baselines; the sample under way is dropped.
    void stop();
    // One sample unless one is under way.
    void refresh();
    // The one process whose GPU use the samples measure (its DRM clients'
    // fdinfo read at each), 0 for none.
    void watchGpu(qint32 pid) { m_gpuPid = pid; }

    void perform(Action action, const RunningProcess& process);
    // The process and everything it started, children first.
    void quitTree(const RunningProcess& root);
    // Quits the application, waits for it to end, starts its desktop entry again.
    void relaunch(const RunningProcess& process);

    QList<RunningProcess> ancestors(const RunningProcess& process) const;
    QList<RunningProcess> children(const RunningProcess& process) const;

    // The list a sample gives against its baseline: rates, ownership and names.
    static QList<RunningProcess> build(const Sample& sample, const Baseline& baseline,
                                       const QList<Platform::RunningApplication>& applications, quint32 ownUser);
    // Whether the pid still names the process of the record.
    bool isStillTheSame(const RunningProcess& process) const;

signals:
    void processesChanged();
    void lastErrorChanged();

private:
    void deliver(Sample sample, QList<RunningProcess> processes);
    bool send(int signal, const RunningProcess& process);
    std::optional<Platform::RunningApplication> applicationOf(qint32 pid) const;
    void setLastError(std::optional<QString> error);

    Environment m_environment;
    QList<RunningProcess> m_processes;
    qint32 m_gpuPid = 0;
    std::optional<SystemStrain> m_strain;
    std::optional<QString> m_lastError;
    bool m_showsNetwork = false;
    Baseline m_baseline;
    QTimer m_timer;
    std::unique_ptr<Base::QueuedWork> m_poll;
};

} // namespace Features::Processes
