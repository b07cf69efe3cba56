#pragma once

#include "Platform/Hardware/Processes/ProcessTable.h"

#include "Base/Files/FileDescriptor.h"
#include "Platform/Hardware/Processes/ProcessRecordFields.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include <QByteArray>

#include <unordered_map>

namespace Platform::Linux {

// The process table from /proc. Each process's stat, io, schedstat and
// statm stay open between samples and are read again from offset 0: a handle
// of a process that has exited reads nothing, so a reused pid is never read
// through an old one. Its user and executable are kept by pid and start time
// and read again when its command name changes (an exec). The stat and io of
// a process of one thread that has not run since are kept rather than read;
// only its resident memory, which can shrink while it sleeps, is read again
// now and then, from the far cheaper statm.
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
        Base::FileDescriptor stat;
        Base::FileDescriptor io;
        Base::FileDescriptor schedule;
        Base::FileDescriptor resident;
        quint64 startTicks = 0;
        QByteArray command;
        QString name;
        quint32 uid = 0;
        bool hasUser = false;
        bool learned = false;
        bool ioRefused = false;
        bool scheduleRefused = false;
        quint64 seenIn = 0; // the last sample that listed it
        std::optional<ProcessRecordFields::StorageBytes> storage;
        quint64 storageCpuTicks = 0;
        // The run time the storage counts were read at, where it is known.
        std::optional<quint64> storageRuntime;
        std::optional<QString> executablePath;
        // The last stat read, and the main thread's run time read just before it.
        std::optional<ProcessStatLine::Summary> lastStat;
        std::optional<quint64> runtime;
    };

    QList<qint32> listedPids() const;
    Kept* keptFor(qint32 pid);
    bool read(Base::FileDescriptor& file, qint32 pid, const char* name);
    void learnIdentity(Kept& kept, qint32 pid);
    void readStorage(Kept& record, qint32 pid, quint64 cpuTicks, std::optional<quint64> runtime);
    bool isRereadTurn(qint32 pid) const;
    std::optional<quint64> readRuntime(Kept& record, qint32 pid);
    std::optional<quint64> readResidentPages(Kept& record, qint32 pid);
    std::optional<ProcessStatLine::Summary> readStat(Kept& record, qint32 pid, bool isNew);
    void allowOpenFiles(size_t processes);

    QByteArray m_procRoot;
    Clock m_clock;
    std::unordered_map<qint32, Kept> m_kept;
    // The last record read: the first m_filled bytes of the buffer.
    QByteArrayView lastRecord() const { return QByteArrayView(m_buffer.constData(), m_filled); }

    QByteArray m_buffer;
    qsizetype m_filled = 0;
    bool m_keepsOpen = true;
    quint64 m_sample = 0;
};

} // namespace Platform::Linux
