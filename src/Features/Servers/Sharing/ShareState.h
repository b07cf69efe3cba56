#pragma once

#include "Features/Servers/Sharing/ShareEnding.h"

#include <QDateTime>

namespace Features::Servers {

// Where a share is: waiting for its first address, up since a time, waiting
// to try again at a time, or over. Anything but ended is active.
struct ShareState {
    enum class Kind { connecting, up, retrying, ended };

    Kind kind = Kind::connecting;
    QDateTime at; // up: since; retrying: when
    ShareEnding ending;

    static ShareState connecting() { return {}; }
    static ShareState up(QDateTime since) { return {Kind::up, std::move(since), {}}; }
    static ShareState retrying(QDateTime when) { return {Kind::retrying, std::move(when), {}}; }
    static ShareState ended(ShareEnding ending) { return {Kind::ended, {}, std::move(ending)}; }

    bool isActive() const { return kind != Kind::ended; }
    bool operator==(const ShareState&) const = default;
};

} // namespace Features::Servers
