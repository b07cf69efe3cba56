#pragma once

namespace Platform::Linux {

// Whether the kernel's links, addresses or routes changed: a routing netlink
// socket joined to their change groups, read without waiting when asked. No
// thread or event loop is needed, and a question costs one system call.
class KernelRoutingChanges {
public:
    KernelRoutingChanges();
    ~KernelRoutingChanges();
    KernelRoutingChanges(const KernelRoutingChanges&) = delete;
    KernelRoutingChanges& operator=(const KernelRoutingChanges&) = delete;

    // True at the first question, after any change since the last one, and
    // always when the socket could not be made or its queue overflowed.
    bool takeChange();

private:
    int m_socket = -1;
    bool m_asked = false;
};

} // namespace Platform::Linux
