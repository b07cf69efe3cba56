#include "Features/Servers/ExitingProcesses.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace Features::Servers {

ExitingProcesses::~ExitingProcesses() = default;

void ExitingProcesses::retire(std::unique_ptr<TunnelProcess> process)
{
    if (!process)
        return;
    process->disconnect();
    if (!process->isRunning())
        return; // dropped here, already reaped
    TunnelProcess* raw = process.get();
    connect(raw, &TunnelProcess::ended, this, [this, raw] {
        QMetaObject::invokeMethod(this, [this, raw] {
            std::erase_if(m_processes, [raw](const std::unique_ptr<TunnelProcess>& kept) { return kept.get() == raw; });
        }, Qt::QueuedConnection);
    });
    process->terminate();
    m_processes.push_back(std::move(process));
}

void ExitingProcesses::waitAll(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    const auto anyRunning = [this] {
        return std::any_of(m_processes.begin(), m_processes.end(),
                           [](const std::unique_ptr<TunnelProcess>& process) { return process->isRunning(); });
    };
    while (anyRunning() && waited.elapsed() < milliseconds)
        QThread::msleep(20);
    m_processes.clear();
}

} // namespace Features::Servers
