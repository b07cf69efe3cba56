#pragma once

#include "Features/Processes/Page/ProcessesCardModel.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Core {
class ProcessIconCache;
class SystemMonitor;
}

namespace Features::Processes {

class ProcessService;

// The System page's card of the processes using the most CPU, memory or
// power; while nothing samples, the system monitor's apps by CPU. Reads the
// two services only; redrawn whenever either publishes.
class MonitorProcessesCard : public QWidget {
    Q_OBJECT
public:
    MonitorProcessesCard(const ProcessService& processes, const Core::SystemMonitor& monitor,
                         Core::ProcessIconCache& icons, std::function<void()> openProcesses,
                         QWidget* parent = nullptr);

    void setOrder(ProcessesCardModel::Order order);

private:
    void rebuild();
    QWidget* controls();
    QWidget* processRow(const ProcessesCardModel::Row& row);

    const ProcessService& m_processes;
    const Core::SystemMonitor& m_monitor;
    Core::ProcessIconCache& m_icons;
    std::function<void()> m_openProcesses;
    ProcessesCardModel::Order m_order = ProcessesCardModel::Order::cpu;
    QVBoxLayout* m_layout;
};

} // namespace Features::Processes
