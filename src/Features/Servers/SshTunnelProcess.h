#pragma once

#include "Features/Servers/TunnelProcess.h"

#include <memory>

class QSocketNotifier;

namespace Base {
class ChildProcess;
}

namespace Features::Servers {

// A real ssh: its standard error (and output, when asked) read by socket
// notifiers and its end seen on its exit descriptor, all on the GUI thread,
// without a thread of its own.
class SshTunnelProcess : public TunnelProcess {
    Q_OBJECT
public:
    // Standard output on the null device.
    static std::unique_ptr<TunnelProcess> start(const QString& executable, const QStringList& arguments);
    // Standard output piped too.
    static std::unique_ptr<TunnelProcess> startReadingOutput(const QString& executable, const QStringList& arguments);
    ~SshTunnelProcess() override;

    qint32 pid() const override;
    QStringList arguments() const override { return m_arguments; }
    bool isRunning() const override;
    void terminate() override;

private:
    SshTunnelProcess(std::unique_ptr<Base::ChildProcess> child, QStringList arguments);
    static std::unique_ptr<TunnelProcess> launch(const QString& executable, const QStringList& arguments,
                                                 bool readsOutput);
    std::unique_ptr<QSocketNotifier> reader(int descriptor, void (SshTunnelProcess::*read)());
    void drain(int descriptor, QSocketNotifier* notifier, void (TunnelProcess::*hand)(const QByteArray&));
    void readOutput();
    void readError();
    void finish();

    std::unique_ptr<Base::ChildProcess> m_child;
    QStringList m_arguments;
    std::unique_ptr<QSocketNotifier> m_outputNotifier;
    std::unique_ptr<QSocketNotifier> m_errorNotifier;
    std::unique_ptr<QSocketNotifier> m_exitNotifier;
    bool m_ended = false;
};

} // namespace Features::Servers
