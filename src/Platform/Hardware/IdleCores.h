#pragma once

#include "Platform/Hardware/CPU/CPUTicks.h"

#include <optional>

namespace Platform {

// How many of the machine's cores sat idle while a piece of work ran: a mark
// taken as it starts, then the cores idle on average since. Counted over the
// stretch itself, a short burst elsewhere and a load that just ended weigh
// as much as they lasted; the caller's own busy thread counts as busy.
class IdleCores {
public:
    struct Mark {
        CPUTicks ticks; // the whole machine's
        int cores = 0;
    };

    virtual ~IdleCores() = default;

    // Nothing when the processors' time cannot be read.
    virtual std::optional<Mark> mark() = 0;

    // Nothing when the time cannot be read or none has passed.
    std::optional<double> idleSince(const Mark& start);
    static std::optional<double> idleBetween(const Mark& from, const Mark& to);
};

} // namespace Platform
