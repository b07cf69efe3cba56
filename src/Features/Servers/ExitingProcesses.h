#pragma once

#include "Features/Servers/TunnelProcess.h"

#include <QObject>

#include <memory>
#include <vector>

namespace Features::Servers {

// Processes asked to end, kept until they have: dropping one that still
// runs kills and reaps it. GUI thread.
class ExitingProcesses : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ExitingProcesses() override;

    // Sends SIGTERM and keeps it until it ends; one already ended is dropped.
    void retire(std::unique_ptr<TunnelProcess> process);
    // Waits up to `milliseconds` for all to end, then drops (kills) the rest.
    void waitAll(int milliseconds);
    bool isEmpty() const { return m_processes.empty(); }

private:
    std::vector<std::unique_ptr<TunnelProcess>> m_processes;
};

} // namespace Features::Servers
