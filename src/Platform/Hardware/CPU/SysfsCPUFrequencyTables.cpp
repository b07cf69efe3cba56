#include "Platform/Hardware/CPU/SysfsCPUFrequencyTables.h"

#include "Platform/Hardware/SysfsFile.h"
#include "Platform/Hardware/CPU/SysfsPerformanceReports.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace Platform::Linux {

SysfsCPUFrequencyTables::SysfsCPUFrequencyTables(QString sysfsRoot)
    : m_root(std::move(sysfsRoot))
{
}

QList<double> SysfsCPUFrequencyTables::tableOf(const QByteArray& timeInState)
{
    const auto states = SysfsPerformanceReports::statesFrom(timeInState);
    QList<double> table;
    for (qsizetype i = 1; states && i < states->size(); ++i)
        table.append((*states)[i].name.toDouble() / 1000.0);
    return table;
}

QList<QList<double>> SysfsCPUFrequencyTables::tables()
{
    static const QRegularExpression policyName(QStringLiteral("^policy(\\d+)$"));
    const QString folder = m_root + QStringLiteral("/devices/system/cpu/cpufreq");
    QStringList policies = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(policyName);
    std::sort(policies.begin(), policies.end(), [](const QString& a, const QString& b) { return a.mid(6).toInt() < b.mid(6).toInt(); });
    QList<QList<double>> tables;
    for (const QString& policy : policies) {
        const std::optional<QByteArray> text = SysfsFile::read(folder + u'/' + policy + QStringLiteral("/stats/time_in_state"));
        const QList<double> table = text ? tableOf(*text) : QList<double>{};
        if (!table.isEmpty() && !tables.contains(table))
            tables.append(table);
    }
    return tables;
}

} // namespace Platform::Linux
