#pragma once

#include "Base/Process/ChildProcess.h"

#include <memory>

// A python3 child listening on a port the kernel picks at `address` of
// `family` ("AF_INET", "AF_INET6"), for tests of the ports we list; port 0
// when it could not listen (or there is no python3). Killed when dropped.
struct ListeningChild {
    ListeningChild(const char* family, const char* address);
    ~ListeningChild();
    ListeningChild(const ListeningChild&) = delete;
    ListeningChild& operator=(const ListeningChild&) = delete;

    static bool canListen();

    std::unique_ptr<Base::ChildProcess> child;
    quint16 port = 0;
};
