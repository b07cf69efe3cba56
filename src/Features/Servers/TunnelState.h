#pragma once

#include <QDateTime>
#include <QString>

namespace Features::Servers {

// What one tunnel is doing now. A tunnel with no state reads as stopped.
struct TunnelState {
    enum class Kind { stopped, connecting, up, retrying, failed };

    Kind kind = Kind::stopped;
    // When it came up (`up`) or when the next attempt is due (`retrying`).
    QDateTime at;
    // The failure's reason (`retrying`) or message (`failed`).
    QString message;

    static TunnelState stopped() { return {}; }
    static TunnelState connecting() { return {Kind::connecting, {}, {}}; }
    static TunnelState up(const QDateTime& since) { return {Kind::up, since, {}}; }
    static TunnelState retrying(const QDateTime& at, const QString& reason) { return {Kind::retrying, at, reason}; }
    static TunnelState failed(const QString& message) { return {Kind::failed, {}, message}; }

    // Connecting, up or retrying: a switch that reads on.
    bool isActive() const { return kind == Kind::connecting || kind == Kind::up || kind == Kind::retrying; }

    bool operator==(const TunnelState&) const = default;
};

} // namespace Features::Servers
