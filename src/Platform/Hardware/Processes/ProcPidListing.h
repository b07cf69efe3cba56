#pragma once

#include "Base/Files/FileDescriptor.h"
#include "Platform/Hardware/KeptOpenFile.h"
#include "Platform/Hardware/Processes/ProcessIdSweep.h"

#include <QByteArray>

#include <optional>
#include <vector>

#include <sys/types.h>

namespace Platform::Linux {

// The process ids under a /proc, ascending. The machine's own procfs lists
// its ids in order and resumes a listing at any place it gave, so there the
// folder stays open and a listing after the first reads only the ids a
// ProcessIdSweep names, by the last id handed out (loadavg's last field);
// the other ids known are taken as still there until the caller finds them
// gone. Any other folder is read whole each time.
class ProcPidListing {
public:
    explicit ProcPidListing(QByteArray procRoot);

    // The ids for one sample.
    const std::vector<qint32>& list();
    // Whether the last list() read every id afresh.
    bool isWhole() const { return m_whole; }
    // Whether the pid, listed in part, was not handed out since the listing
    // before: it names the process it named then, if any.
    bool isSettled(qint32 pid) const;
    // Whether the folder is the procfs of this process's own pid namespace.
    bool isOwnProc() const { return m_inParts; }
    // Ids the caller found gone, ascending.
    void forget(const std::vector<qint32>& gone);
    // Lets go of the folder and of every id known.
    void clear();

private:
    struct Known {
        qint32 pid = 0;
        off_t place = 0; // where a listing resumes with this id
    };

    void open();
    std::optional<qint32> lastHandedOut();
    bool readRange(ProcessIdSweep::Range range);
    bool readWhole();
    // Reads entries from `place` on, `step` bytes at first, each id with its
    // place, until `keep` says stop; false when the folder did not read.
    template<typename Keep> bool readFrom(off_t place, size_t step, Keep&& keep);

    QByteArray m_procRoot;
    Base::FileDescriptor m_folder;
    KeptOpenFile m_loadAverage;
    bool m_inParts = false;
    bool m_whole = true;
    ProcessIdSweep m_sweep;
    std::vector<ProcessIdSweep::Range> m_handedOut;
    std::vector<Known> m_known;
    std::vector<Known> m_found;
    std::vector<qint32> m_pids; // the ids of m_known
    std::vector<char> m_entries;
};

} // namespace Platform::Linux
