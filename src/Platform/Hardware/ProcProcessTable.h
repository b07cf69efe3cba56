#pragma once

#include "Platform/Hardware/ProcessTable.h"

#include "Base/Files/FileDescriptor.h"
#include "Platform/Hardware/ProcessRecordFields.h"

#include <QByteArray>

#include <unordered_map>

namespace Platform::Linux {

// The process table from /proc. Each process's stat and io stay open
// between samples and are read again from offset 0: a handle of a process
// that has exited reads nothing, so a reused pid is never read through an
// old one. Its user and executable are kept by pid and start time and read
// again when its command name changes (an exec).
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
    void stop() override;

    // How many processes have their records kept open now.
    size_t keptCount() const { return m_kept.size(); }

private:
    struct Kept {
        Base::FileDescriptor stat;
        Base::FileDescriptor io;
        quint64 startTicks = 0;
        QByteArray command;
        QString name;
        quint32 uid = 0;
        bool hasUser = false;
        bool learned = false;
        bool ioRefused = false;
        quint64 seenIn = 0; // the last sample that listed it
        std::optional<ProcessRecordFields::StorageBytes> storage;
        quint64 storageCpuTicks = 0;
        quint64 storageSample = 0;
        std::optional<QString> executablePath;
    };

    QList<qint32> listedPids() const;
    Kept* keptFor(qint32 pid);
    bool read(Base::FileDescriptor& file, qint32 pid, const char* name);
    void learnIdentity(Kept& kept, qint32 pid);
    void readStorage(Kept& record, qint32 pid, quint64 cpuTicks);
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
