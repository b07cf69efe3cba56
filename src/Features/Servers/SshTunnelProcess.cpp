#include "Features/Servers/SshTunnelProcess.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Process/ChildProcess.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Features::Servers {

std::unique_ptr<TunnelProcess> SshTunnelProcess::start(const QString& executable, const QStringList& arguments)
{
    return launch(executable, arguments, false);
}

std::unique_ptr<TunnelProcess> SshTunnelProcess::startReadingOutput(const QString& executable,
                                                                    const QStringList& arguments)
{
    return launch(executable, arguments, true);
}

std::unique_ptr<TunnelProcess> SshTunnelProcess::launch(const QString& executable, const QStringList& arguments,
                                                        bool readsOutput)
{
    Base::ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
    if (readsOutput)
        launch.output = Base::ChildProcess::Stream::pipe;
    launch.error = Base::ChildProcess::Stream::pipe;
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    if (!child)
        return nullptr;
    return std::unique_ptr<TunnelProcess>(new SshTunnelProcess(std::move(child), arguments));
}

SshTunnelProcess::SshTunnelProcess(std::unique_ptr<Base::ChildProcess> child, QStringList arguments)
    : m_child(std::move(child))
    , m_arguments(std::move(arguments))
{
    m_outputNotifier = reader(m_child->outputDescriptor(), &SshTunnelProcess::readOutput);
    m_errorNotifier = reader(m_child->errorDescriptor(), &SshTunnelProcess::readError);
    if (m_child->exitDescriptor() >= 0) {
        m_exitNotifier = std::make_unique<QSocketNotifier>(m_child->exitDescriptor(), QSocketNotifier::Read);
        connect(m_exitNotifier.get(), &QSocketNotifier::activated, this, &SshTunnelProcess::finish);
    }
}

SshTunnelProcess::~SshTunnelProcess() = default;

std::unique_ptr<QSocketNotifier> SshTunnelProcess::reader(int descriptor, void (SshTunnelProcess::*read)())
{
    if (descriptor < 0)
        return nullptr;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, read);
    return notifier;
}

qint32 SshTunnelProcess::pid() const
{
    return m_child->pid();
}

bool SshTunnelProcess::isRunning() const
{
    return !m_ended && !m_child->hasExited();
}

void SshTunnelProcess::terminate()
{
    if (!m_ended)
        m_child->signalGroup(SIGTERM);
}

void SshTunnelProcess::drain(int descriptor, QSocketNotifier* notifier,
                             void (TunnelProcess::*hand)(const QByteArray&))
{
    if (!notifier || !notifier->isEnabled())
        return;
    char buffer[16384];
    for (;;) {
        const std::ptrdiff_t got = Base::FileDescriptor::readAll(descriptor, buffer);
        if (got > 0) {
            emit(this->*hand)(QByteArray(buffer, qsizetype(got)));
            continue;
        }
        if (got == 0) // end of file: the notifier would fire for ever
            notifier->setEnabled(false);
        return;
    }
}

void SshTunnelProcess::readOutput()
{
    drain(m_child->outputDescriptor(), m_outputNotifier.get(), &TunnelProcess::output);
}

void SshTunnelProcess::readError()
{
    drain(m_child->errorDescriptor(), m_errorNotifier.get(), &TunnelProcess::errorOutput);
}

void SshTunnelProcess::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    m_exitNotifier->setEnabled(false);
    readOutput();
    readError();
    if (m_outputNotifier)
        m_outputNotifier->setEnabled(false);
    m_errorNotifier->setEnabled(false);
    m_child->reap();
    emit ended();
}

} // namespace Features::Servers
