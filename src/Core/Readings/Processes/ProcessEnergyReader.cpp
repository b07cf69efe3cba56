#include "Core/Readings/Processes/ProcessEnergyReader.h"

#include "Platform/Hardware/Processes/ApplicationProcesses.h"

#include <algorithm>

namespace Core {

ProcessEnergyReader::ProcessEnergyReader(Platform::ApplicationProcesses& processes, Clock clock)
    : m_processes(processes)
    , m_clock(std::move(clock))
{
}

QList<EnergyUser> ProcessEnergyReader::read(int limit)
{
    const std::chrono::steady_clock::time_point now = m_clock();
    const double elapsed = m_lastSample ? std::chrono::duration<double>(now - *m_lastSample).count() : 0;
    QHash<qint32, quint64> currentTimes;
    QList<EnergyUser> users;
    for (const Platform::ApplicationProcesses::Application& app : m_processes.regularApplications()) {
        const std::optional<quint64> cpu = m_processes.cpuTime(app.pid);
        if (!cpu)
            continue;
        currentTimes.insert(app.pid, *cpu);
        const auto previous = m_previousTimes.constFind(app.pid);
        if (previous == m_previousTimes.cend() || !m_lastSample || *cpu < *previous || elapsed <= 0)
            continue;
        const double fraction = double(*cpu - *previous) / 1e9 / elapsed;
        if (fraction >= leastFraction)
            users.append({app.pid, app.name.value_or(QString::number(app.pid)), fraction});
    }
    m_previousTimes = std::move(currentTimes);
    std::stable_sort(users.begin(), users.end(),
                     [](const EnergyUser& a, const EnergyUser& b) { return a.cpuFraction > b.cpuFraction; });
    if (users.size() > limit)
        users.resize(std::max(limit, 0));
    m_lastSample = now;
    return users;
}

} // namespace Core
