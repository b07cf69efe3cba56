#pragma once

#include <QString>

namespace Features::Servers {

// Why ssh ended, read from what it wrote on standard error. Tunnels and port
// shares both sort their ssh's output with it.
struct TunnelFailure {
    enum class Kind { authenticationFailed, hostKeyUnknown, hostKeyChanged, forwardingFailed, network, other };

    Kind kind = Kind::other;
    // The last meaningful line, for `network` and `other`; empty otherwise.
    QString message;

    // Never fails: output it cannot place is `other` with its last line.
    static TunnelFailure classify(const QString& output);
    // Only the network kind is worth trying again.
    bool isRetryable() const { return kind == Kind::network; }
    // What a tunnel that ended this way says.
    QString tunnelText() const;

    bool operator==(const TunnelFailure&) const = default;
};

} // namespace Features::Servers
