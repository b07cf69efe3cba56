#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Features::NetworkInspector {

// Which local program opened a connection to the proxy. Both questions block
// while they read the system's tables, so the proxy asks them off its
// thread; an empty closure answers none and false.
struct ClientAttribution {
    // The name of the program holding a TCP socket with this local port.
    std::function<std::optional<QString>(quint16 localPort)> processName;
    // Whether this process itself holds a socket from `clientPort` to `proxyPort`.
    std::function<bool(quint16 clientPort, quint16 proxyPort)> isThisProcess;
};

} // namespace Features::NetworkInspector
