#pragma once

#include "Shell/Services/BusiestProcesses.h"

namespace Features::Processes {

class ProcessService;

// The process list as the system monitor's cards ask for it.
class BusiestProcessList final : public Shell::BusiestProcesses {
public:
    explicit BusiestProcessList(const ProcessService& service);

    std::optional<QList<Draw>> draws() const override;
    void watch(QObject* receiver, std::function<void()> changed) const override;

private:
    const ProcessService& m_service;
};

} // namespace Features::Processes
