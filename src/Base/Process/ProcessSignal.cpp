#include "Base/Process/ProcessSignal.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Process/ProcessLookup.h"

#include <QFile>

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Base {

ProcessSignal::Sending ProcessSignal::sendChecked(qint32 pid, int signal, const std::function<bool()>& stillExpected)
{
    if (pid <= 0)
        return {};
    const FileDescriptor process(int(::syscall(SYS_pidfd_open, pid, 0)));
    if (!process.isValid() || !stillExpected())
        return {};
    if (::syscall(SYS_pidfd_send_signal, process.get(), signal, nullptr, 0) != 0)
        return {Sending::Outcome::failed, errno};
    return {Sending::Outcome::sent, 0};
}

bool ProcessSignal::sendIfStill(qint32 pid, int signal, const std::function<bool(const QStringList&)>& expected,
                                int waitMs)
{
    if (pid <= 0)
        return false;
    const FileDescriptor process(int(::syscall(SYS_pidfd_open, pid, 0)));
    if (!process.isValid())
        return false;
    // Read while the pidfd holds the process: if it has gone, the signal
    // below fails rather than reach whoever owns the id now.
    struct stat status{};
    const QByteArray folder = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
    if (::stat(folder.constData(), &status) != 0 || status.st_uid != ::getuid())
        return false;
    const std::optional<QStringList> arguments = ProcessLookup::launchArguments(pid);
    if (!arguments || !expected(*arguments))
        return false;
    if (::syscall(SYS_pidfd_send_signal, process.get(), signal, nullptr, 0) != 0)
        return false;
    if (waitMs > 0) {
        // A pidfd becomes readable when its process ends.
        pollfd ending{process.get(), POLLIN, 0};
        while (::poll(&ending, 1, waitMs) < 0 && errno == EINTR) {
        }
    }
    return true;
}

} // namespace Base
