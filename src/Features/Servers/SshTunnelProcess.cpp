#include "Features/Servers/SshTunnelProcess.h"

#include "Base/Process/ChildProcess.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Features::Servers {

std::unique_ptr<TunnelProcess> SshTunnelProcess::start(const QString& executable, const QStringList& arguments)
{
    Base::ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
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
    const int error = m_child->errorDescriptor();
    ::fcntl(error, F_SETFL, ::fcntl(error, F_GETFL) | O_NONBLOCK);
    m_errorNotifier = std::make_unique<QSocketNotifier>(error, QSocketNotifier::Read);
    connect(m_errorNotifier.get(), &QSocketNotifier::activated, this, &SshTunnelProcess::readError);
    if (m_child->exitDescriptor() >= 0) {
        m_exitNotifier = std::make_unique<QSocketNotifier>(m_child->exitDescriptor(), QSocketNotifier::Read);
        connect(m_exitNotifier.get(), &QSocketNotifier::activated, this, &SshTunnelProcess::finish);
    }
}

SshTunnelProcess::~SshTunnelProcess() = default;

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

void SshTunnelProcess::readError()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_child->errorDescriptor(), buffer, sizeof buffer);
        if (got > 0) {
            emit errorOutput(QByteArray(buffer, qsizetype(got)));
            continue;
        }
        if (got == 0 && m_errorNotifier) // end of file: the notifier would fire for ever
            m_errorNotifier->setEnabled(false);
        if (got < 0 && errno == EINTR)
            continue;
        return;
    }
}

void SshTunnelProcess::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    m_exitNotifier->setEnabled(false);
    readError();
    m_errorNotifier->setEnabled(false);
    m_child->reap();
    emit ended();
}

} // namespace Features::Servers
