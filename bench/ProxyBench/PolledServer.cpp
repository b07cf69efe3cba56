#include "PolledServer.h"

#include "Support/LoopbackSockets.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

PolledServer::PolledServer()
    : m_listener(LoopbackSockets::listen(m_port))
    , m_wake(::eventfd(0, EFD_CLOEXEC))
{
}

PolledServer::~PolledServer()
{
    stop();
    if (m_listener >= 0)
        ::close(m_listener);
    ::close(m_wake);
}

void PolledServer::start()
{
    if (isListening())
        m_thread = std::thread([this] { serve(); });
}

void PolledServer::stop()
{
    if (!m_thread.joinable())
        return;
    const eventfd_t one = 1;
    (void)::write(m_wake, &one, sizeof one);
    m_thread.join();
    for (int socket : m_watched)
        ::close(socket);
    m_watched.clear();
}

void PolledServer::close(int socket)
{
    if (m_watched.erase(socket))
        ::close(socket);
}

void PolledServer::serve()
{
    std::vector<pollfd> polled;
    for (;;) {
        polled.assign({{m_wake, POLLIN, 0}, {m_listener, POLLIN, 0}});
        for (int socket : m_watched)
            polled.push_back({socket, POLLIN, 0});
        if (::poll(polled.data(), nfds_t(polled.size()), -1) < 0)
            continue;
        if (polled[0].revents)
            return;
        if (polled[1].revents) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
                accepted(client);
        }
        for (size_t index = 2; index < polled.size(); ++index) {
            if (polled[index].revents && m_watched.contains(polled[index].fd))
                readable(polled[index].fd);
        }
    }
}
