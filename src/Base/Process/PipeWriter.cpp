#include "Base/Process/PipeWriter.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace Base {

namespace {

// Writing to a pipe nobody reads raises SIGPIPE; keep it blocked on this
// thread for the write and swallow one that the write itself made pending.
ssize_t writeWithoutSigpipe(int descriptor, const char* data, size_t size)
{
    sigset_t pipeSignal, previousMask, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);
    const ssize_t result = ::write(descriptor, data, size);
    const int error = errno;
    if (result < 0 && error == EPIPE && !wasPending) {
        const timespec immediately{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &immediately);
    }
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    errno = error;
    return result;
}

} // namespace

PipeWriter::PipeWriter(int descriptor, QByteArray data)
    : m_descriptor(descriptor)
    , m_data(std::move(data))
    , m_failed(descriptor < 0)
{
}

void PipeWriter::writeAvailable()
{
    while (!done()) {
        const ssize_t count = writeWithoutSigpipe(m_descriptor, m_data.constData() + m_written,
                                                  size_t(m_data.size() - m_written));
        if (count >= 0) {
            m_written += count;
        } else if (errno == EINTR) {
            continue;
        } else {
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                m_failed = true;
            return;
        }
    }
}

} // namespace Base
