#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Traffic/ExchangeUpdate.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace Features::NetworkInspector {

// How the proxy reports to whoever runs it. Every closure is called on the
// proxy's own thread; the owner moves the work where it belongs. None may
// start a process there: that thread blocks SIGPIPE for its life, and a
// child started from it would begin with the signal blocked.
struct ProxyCallbacks {
    // Listening, on this port.
    std::function<void(quint16 port)> onStarted;
    // Could not listen (why), or stopped listening (none).
    std::function<void(const std::optional<QString>& message)> onStopped;
    // A new exchange to keep.
    std::function<void(const CapturedExchange& exchange)> onExchangeStarted;
    // What became known since of the kept exchange with this id.
    std::function<void(const QUuid& id, const ExchangeUpdate& update)> onExchangeFinished;
    // The description of the rule that refuses this request, if one does.
    std::function<std::optional<QString>(const QString& host, const std::optional<QString>& path,
                                         const std::optional<QString>& processName)>
        blockRule;
    // Whether any enabled rule names an app, so that a request waits for its process's name.
    std::function<bool()> hasAppRules;
};

} // namespace Features::NetworkInspector
