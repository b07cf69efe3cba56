#pragma once

#include <QtGlobal>

namespace Platform {

// Swap space and traffic, in bytes.
struct SwapUsage {
    quint64 used = 0;
    quint64 total = 0;
    // Since boot; counted only while swap holds pages.
    quint64 pagedIn = 0;
    quint64 pagedOut = 0;

    bool operator==(const SwapUsage&) const = default;
};

} // namespace Platform
