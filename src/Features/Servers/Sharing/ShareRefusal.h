#pragma once

#include <QString>

#include <optional>

namespace Features::Servers {

// Why a port cannot be shared now.
struct ShareRefusal {
    enum class Kind { alreadyShared, outOfRange, tooMany, declined };

    Kind kind = Kind::declined;
    int port = 0; // alreadyShared

    // None for `declined`: the person cancelled and nothing is said.
    std::optional<QString> message() const;

    bool operator==(const ShareRefusal&) const = default;
};

} // namespace Features::Servers
