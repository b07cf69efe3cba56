#pragma once

// A python3 script that forks the processes a benchmark needs around it,
// prints a line once they are all up and lives until the benchmark ends;
// the whole group is killed then.
#include "Base/Process/ChildProcess.h"

#include <csignal>
#include <memory>
#include <poll.h>

namespace Bench {

class PythonChildren {
public:
    explicit PythonChildren(const QString& script)
    {
        Base::ChildProcess::Launch launch;
        launch.executable = QStringLiteral("/usr/bin/python3");
        launch.arguments = {QStringLiteral("-c"), script};
        launch.output = Base::ChildProcess::Stream::pipe;
        m_parent = Base::ChildProcess::start(launch);
        if (!m_parent)
            return;
        pollfd ready{m_parent->outputDescriptor(), POLLIN, 0};
        ::poll(&ready, 1, 30000);
    }
    ~PythonChildren()
    {
        if (m_parent)
            m_parent->signalGroup(SIGKILL);
    }
    PythonChildren(const PythonChildren&) = delete;
    PythonChildren& operator=(const PythonChildren&) = delete;

    bool isReady() const { return m_parent != nullptr; }

private:
    std::unique_ptr<Base::ChildProcess> m_parent;
};

} // namespace Bench
