#include "Platform/Network/Interfaces/KernelRoutingChanges.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Platform::Linux {

KernelRoutingChanges::KernelRoutingChanges()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    m_socket = fd;
}

KernelRoutingChanges::~KernelRoutingChanges()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool KernelRoutingChanges::takeChange()
{
    bool changed = !m_asked || m_socket < 0;
    m_asked = true;
    if (m_socket < 0)
        return true;
    // Only that something arrived matters; the messages themselves are dropped.
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0 || (got < 0 && errno == ENOBUFS)) { // lost messages count as a change
            changed = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break; // drained
    }
    return changed;
}

} // namespace Platform::Linux
