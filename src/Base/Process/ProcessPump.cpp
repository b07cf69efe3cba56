#include "Base/Process/ProcessPump.h"

#include "Base/Process/ChildProcess.h"
#include "Base/Process/PipeReader.h"
#include "Base/Process/PipeWriter.h"

#include <algorithm>
#include <poll.h>

namespace Base {

namespace {
// Without a process descriptor the exit can only be noticed by asking again.
constexpr auto exitCheckWithoutDescriptor = std::chrono::milliseconds(2);
} // namespace

ProcessPump::ProcessPump(ChildProcess& child, std::initializer_list<PipeReader*> readers, PipeWriter* writer)
    : m_child(child)
    , m_writer(writer)
{
    std::copy_n(readers.begin(), std::min<size_t>(readers.size(), 2), m_readers);
}

bool ProcessPump::readersFinished() const
{
    return std::all_of(std::begin(m_readers), std::end(m_readers),
                       [](const PipeReader* reader) { return !reader || reader->finished(); });
}

bool ProcessPump::until(Clock::time_point deadline, const std::function<bool()>& done)
{
    bool exitNoticed = false;
    while (!done()) {
        const auto now = Clock::now();
        if (now >= deadline)
            return false;

        pollfd fds[4];
        PipeReader* readerFor[4] = {};
        nfds_t count = 0;
        for (PipeReader* reader : m_readers) {
            if (reader && reader->descriptor() >= 0) {
                readerFor[count] = reader;
                fds[count++] = {reader->descriptor(), POLLIN, 0};
            }
        }
        const nfds_t writerSlot = count;
        if (m_writer && m_writer->descriptor() >= 0)
            fds[count++] = {m_writer->descriptor(), POLLOUT, 0};
        // An exit after `done()` was asked is not watched for below: ask
        // again first, or we would sleep to the deadline.
        const bool exited = m_child.hasExited();
        if (exited && !exitNoticed) {
            exitNoticed = true;
            continue;
        }
        if (!exited && m_child.exitDescriptor() >= 0)
            fds[count++] = {m_child.exitDescriptor(), POLLIN, 0};

        auto wait = deadline - now;
        if (m_child.exitDescriptor() < 0 && !exited)
            wait = std::min<Clock::duration>(wait, exitCheckWithoutDescriptor);
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        const timespec timeout{time_t(nanoseconds / 1'000'000'000), long(nanoseconds % 1'000'000'000)};
        if (::ppoll(fds, count, &timeout, nullptr) <= 0)
            continue;

        for (nfds_t i = 0; i < count; ++i) {
            if (!fds[i].revents)
                continue;
            if (readerFor[i])
                readerFor[i]->readAvailable();
            else if (i == writerSlot && m_writer && m_writer->descriptor() == fds[i].fd)
                m_writer->writeAvailable();
        }
    }
    return true;
}

} // namespace Base
