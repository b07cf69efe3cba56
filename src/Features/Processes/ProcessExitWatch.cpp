#include "Features/Processes/ProcessExitWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cmath>

#include <sys/syscall.h>
#include <unistd.h>

namespace Features::Processes {

void ProcessExitWatch::watch(qint32 pid, double seconds, std::function<void(bool)> told)
{
    const int pidfd = pid > 0 ? int(::syscall(SYS_pidfd_open, pid, 0)) : -1;
    if (pidfd < 0) {
        QTimer::singleShot(0, [told = std::move(told)] { told(true); });
        return;
    }
    new ProcessExitWatch(pidfd, seconds, std::move(told));
}

ProcessExitWatch::ProcessExitWatch(int pidfd, double seconds, std::function<void(bool)> told)
    : m_pidfd(pidfd)
    , m_told(std::move(told))
{
    auto* ending = new QSocketNotifier(pidfd, QSocketNotifier::Read, this);
    connect(ending, &QSocketNotifier::activated, this, [this] { tell(true); });
    QTimer::singleShot(int(std::lround(seconds * 1000)), this, [this] { tell(false); });
}

ProcessExitWatch::~ProcessExitWatch()
{
    ::close(m_pidfd);
}

void ProcessExitWatch::tell(bool ended)
{
    if (!m_told)
        return;
    const auto told = std::move(m_told);
    m_told = nullptr;
    deleteLater();
    told(ended);
}

} // namespace Features::Processes
