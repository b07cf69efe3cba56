#pragma once

#include "Platform/Hardware/Processes/ProcessTable.h"

#include "Base/Files/FileDescriptor.h"
#include "Platform/Hardware/Processes/ProcPidListing.h"
#include "Platform/Hardware/Processes/ProcessRecordFields.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include <QByteArray>

#include <unordered_map>
#include <vector>

#include <time.h>

namespace Platform::Linux {

// The process table from /proc. Each process's stat, io, schedstat and
// statm stay open between samples and are read again from offset 0: a handle
// of a process that has exited reads nothing, so a reused pid is never read
// through an old one. Its user and executable are kept by pid and start time
// and read again when its command name changes (an exec). The stat and io of
// a process of one thread that has not run since are kept rather than read;
// only its resident memory, which can shrink while it sleeps, is read again
// now and then, from the far cheaper statm. The pids come from a
// ProcPidListing, which on the machine's own /proc reads only part of it.
class ProcProcessTable : public ProcessTable {
public:
    struct Clock {
        quint64 ticksPerSecond = 100;
        double bootTime = 0; // seconds since 1970
        quint64 pageSize = 4096;
    };

    ProcProcessTable();
    ProcProcessTable(QString procRoot, Clock clock);
    ~ProcProcessTable() override;

    Snapshot snapshot() override;
    QList<DrmClientTimes> gpuClients(qint32 pid) override;
    void stop() override;

    // How many processes have their records kept open now.
    size_t keptCount() const { return m_kept.size(); }

private:
    struct Kept {
        // What a sample of an idle process reads first.
        Base::FileDescriptor schedule;
        Base::FileDescriptor resident;
        std::optional<clockid_t> clock; // its processor clock
        quint64 seenIn = 0; // the last sample that listed it
        // The last stat read, and the run time read just before it: the main
        // thread's from schedstat, or all threads' from the processor clock.
        std::optional<quint64> runtime;
        std::optional<ProcessStatLine::Summary> lastStat;
        std::optional<ProcessRecordFields::StorageBytes> storage;
        // The run time the storage counts were read at, where it is known.
        std::optional<quint64> storageRuntime;
        quint64 storageCpuTicks = 0;
        quint32 uid = 0;
        bool hasUser = false;
        bool learned = false;
        bool ioRefused = false;
        bool scheduleRefused = false;
        bool clockRefused = false;
        QString name;
        std::optional<QString> executablePath;
        // What only a process that ran or changed needs.
        Base::FileDescriptor stat;
        Base::FileDescriptor io;
        quint64 startTicks = 0;
        QByteArray command;
    };

    bool open(Base::FileDescriptor& file, qint32 pid, const char* name) const;
    bool read(Base::FileDescriptor& file, qint32 pid, const char* name);
    void learnIdentity(Kept& kept, qint32 pid);
    // `runtime`: the run time read in this sample, where one was.
    void readStorage(Kept& record, qint32 pid, quint64 cpuTicks, const quint64* runtime);
    bool isRereadTurn(qint32 pid) const;
    std::optional<quint64> readRuntime(Kept& record, qint32 pid, bool isNew);
    // All threads' run time by the process's processor clock: nothing when it
    // has gone, or when the kernel keeps the clock from us (which it marks).
    std::optional<quint64> readProcessorClock(Kept& record, qint32 pid);
    std::optional<quint64> readResidentPages(Kept& record, qint32 pid);
    // `restarted` tells whether another process had taken the pid.
    std::optional<ProcessStatLine::Summary> readStat(Kept& record, qint32 pid, bool isNew, bool& restarted);
    void allowOpenFiles(size_t processes);

    QByteArray m_procRoot;
    Clock m_clock;
    ProcPidListing m_listing;
    std::unordered_map<qint32, Kept> m_kept;
    // The last record read: the first m_filled bytes of the buffer.
    QByteArrayView lastRecord() const { return QByteArrayView(m_buffer.constData(), m_filled); }

    QByteArray m_buffer;
    qsizetype m_filled = 0;
    bool m_keepsOpen = true;
    size_t m_openFilesFor = 0; // processes the descriptor limit has room for
    quint64 m_sample = 0;
};

} // namespace Platform::Linux
