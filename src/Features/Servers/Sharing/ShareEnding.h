#pragma once

#include <QString>

namespace Features::Servers {

struct ShareRelay;
struct TunnelFailure;

// Why a share ended, and the sentence every view shows for it.
struct ShareEnding {
    enum class Kind { localPortClosed, failed, stopped, expired, slept, quit, connectionDropped, noAnswer };

    Kind kind = Kind::stopped;
    int port = 0; // localPortClosed
    QString text; // failed

    static ShareEnding localPortClosed(int port) { return {Kind::localPortClosed, port, {}}; }
    static ShareEnding failed(QString text) { return {Kind::failed, 0, std::move(text)}; }
    static ShareEnding of(Kind kind) { return {kind, 0, {}}; }

    QString message() const;
    // The sentence for how ssh failed, naming the relay.
    static QString reason(const TunnelFailure& failure, const ShareRelay& relay);

    bool operator==(const ShareEnding&) const = default;
};

} // namespace Features::Servers
