#include "App/TerminationSignal.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace App {

namespace {

std::atomic<int> liveWriteEnd{-1};

extern "C" void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const int fd = liveWriteEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd.reset(fds[0]);
    m_writeEnd.reset(fds[1]);
    m_notifier = new QSocketNotifier(m_readEnd.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::drain);

    liveWriteEnd.store(m_writeEnd.get());
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    int mine = m_writeEnd.get();
    if (mine >= 0 && liveWriteEnd.compare_exchange_strong(mine, -1))
        ::signal(SIGTERM, SIG_IGN);
    // The notifier goes before the descriptor it watches.
    delete m_notifier;
}

bool TerminationSignal::isLive() const
{
    return m_writeEnd.isValid() && liveWriteEnd.load() == m_writeEnd.get();
}

void TerminationSignal::drain()
{
    char buffer[64];
    bool any = false;
    while (::read(m_readEnd.get(), buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        emit received();
}

} // namespace App
