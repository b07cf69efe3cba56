#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace Platform {

// The VPN configurations the system holds, started and stopped through it.
// Every request answers later, on `context`'s thread, and never if
// `context` is gone.
class VpnConnections {
public:
    enum class State { disconnected, connecting, connected, disconnecting, unavailable };
    enum class Outcome { accepted, unavailable, failed };

    struct Configuration {
        QString serviceID;
        QString name; // may be empty
        bool isEnabled = true;
        State state = State::disconnected;
        bool operator==(const Configuration&) const = default;
    };

    virtual ~VpnConnections() = default;

    // In the system's order; empty when nothing could be read.
    virtual void read(QObject* context, std::function<void(QList<Configuration>)> done) = 0;
    // The connection is not tied to this application's lifetime.
    virtual void start(const QString& serviceID, QObject* context, std::function<void(Outcome)> done) = 0;
    virtual void stop(const QString& serviceID, QObject* context, std::function<void(Outcome)> done) = 0;
    // Opens the desktop's VPN settings; false where there are none.
    virtual bool openSettings() = 0;
    // Whether a program is installed that `openSettings` would start.
    virtual bool canOpenSettings() const { return true; }
    // Why the last read could list nothing at all, in one sentence; nothing
    // when it could (even an empty list).
    virtual std::optional<QString> unavailableReason() const { return std::nullopt; }
};

} // namespace Platform
