#pragma once

#include "Platform/Hardware/CPU/CPUFrequencyTables.h"

#include <QString>

namespace Platform::Linux {

// The frequency tables of the cpufreq policies that keep statistics (the
// frequencies of their time_in_state, which the performance-state channels
// count in), ascending; policies with the same table give it once.
class SysfsCPUFrequencyTables : public CPUFrequencyTables {
public:
    explicit SysfsCPUFrequencyTables(QString sysfsRoot = QStringLiteral("/sys"));

    QList<QList<double>> tables() override;

    // The frequencies of one time_in_state text in MHz, ascending; empty
    // unless the text is well formed.
    static QList<double> tableOf(const QByteArray& timeInState);

private:
    QString m_root;
};

} // namespace Platform::Linux
