#include "Base/Process/PipeReader.h"

#include <cerrno>
#include <unistd.h>

namespace Base {

namespace {
// A program that writes as fast as we read would otherwise keep one call
// reading for ever, and no deadline would be looked at.
constexpr int readsPerCall = 16;
} // namespace

PipeReader::PipeReader(int descriptor, DataHandler onData)
    : m_descriptor(descriptor)
    , m_onData(std::move(onData))
    , m_finished(descriptor < 0)
{
}

void PipeReader::readAvailable()
{
    char buffer[65536];
    for (int reads = 0; reads < readsPerCall && !m_finished;) {
        const ssize_t count = ::read(m_descriptor, buffer, sizeof buffer);
        if (count > 0) {
            ++reads;
            m_onData(QByteArray(buffer, qsizetype(count)));
        } else if (count == 0) {
            stop();
        } else if (errno == EINTR) {
            continue;
        } else {
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                stop();
            return;
        }
    }
}

} // namespace Base
