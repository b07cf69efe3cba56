#pragma once

#include <QtGlobal>

namespace Platform {

// The local proxy's listening socket on 127.0.0.1; dropping it stops listening.
class ProxyListener {
public:
    virtual ~ProxyListener() = default;

    // The port it is bound to (the one the kernel chose when 0 was asked).
    virtual quint16 port() const = 0;
};

} // namespace Platform
