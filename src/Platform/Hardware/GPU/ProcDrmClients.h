#pragma once

#include "Platform/Hardware/GPU/DrmClientTimes.h"

#include <QByteArray>
#include <QList>

namespace Platform::Linux {

// A process's DRM clients: the fdinfo of each of its open files whose link
// leads to /dev/dri, one entry per client however many files share it.
// Another user's process gives nothing (its fd folder is closed to us).
class ProcDrmClients {
public:
    static QList<DrmClientTimes> of(const QByteArray& procRoot, qint32 pid);

    static constexpr qsizetype largestFdinfo = 16 * 1024;
};

} // namespace Platform::Linux
