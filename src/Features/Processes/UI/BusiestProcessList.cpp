#include "Features/Processes/UI/BusiestProcessList.h"

#include "Features/Processes/ProcessService.h"

namespace Features::Processes {

BusiestProcessList::BusiestProcessList(const ProcessService& service)
    : m_service(service)
{
}

std::optional<QList<Shell::BusiestProcesses::Draw>> BusiestProcessList::draws() const
{
    if (!m_service.isStarted())
        return std::nullopt;
    QList<Draw> draws;
    draws.reserve(m_service.processes().size());
    for (const RunningProcess& process : m_service.processes())
        draws.append({process.name, process.executablePath, process.hasCounters, process.watts.value_or(0)});
    return draws;
}

void BusiestProcessList::watch(QObject* receiver, std::function<void()> changed) const
{
    QObject::connect(&m_service, &ProcessService::processesChanged, receiver, std::move(changed));
}

} // namespace Features::Processes
