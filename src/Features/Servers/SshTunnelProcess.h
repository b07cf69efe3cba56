#pragma once

#include "Features/Servers/TunnelProcess.h"

#include <memory>

class QSocketNotifier;

namespace Base {
class ChildProcess;
}

namespace Features::Servers {

// A real ssh: its standard error read by a socket notifier and its end seen
// on its exit descriptor, both on the GUI thread, without a thread of its own.
class SshTunnelProcess : public TunnelProcess {
    Q_OBJECT
public:
    static std::unique_ptr<TunnelProcess> start(const QString& executable, const QStringList& arguments);
    ~SshTunnelProcess() override;

    qint32 pid() const override;
    bool isRunning() const override;
    void terminate() override;

private:
    explicit SshTunnelProcess(std::unique_ptr<Base::ChildProcess> child);
    void readError();
    void finish();

    std::unique_ptr<Base::ChildProcess> m_child;
    std::unique_ptr<QSocketNotifier> m_errorNotifier;
    std::unique_ptr<QSocketNotifier> m_exitNotifier;
    bool m_ended = false;
};

} // namespace Features::Servers
