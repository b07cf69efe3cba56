#pragma once

#include "Platform/Hardware/IdleCores.h"

#include <QString>

namespace Platform::Linux {

// The machine's processor time from /proc/stat, its summed line and the
// count of its per-core lines. Opened afresh at each mark, so any thread
// may take one.
class ProcIdleCores : public IdleCores {
public:
    explicit ProcIdleCores(QString procStat = QStringLiteral("/proc/stat"));

    std::optional<Mark> mark() override;

private:
    QString m_path;
};

} // namespace Platform::Linux
