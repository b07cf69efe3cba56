#pragma once

#include <QtGlobal>

#include <vector>

namespace Platform::Linux {

// Which process ids a listing of /proc reads, given the last id the kernel
// handed out. The first listing reads them all; each after it reads the ids
// handed out over the last two listings (a process whose id is handed out is
// shown a little later, so one listing may miss it) and, in turn, the next
// fifth of the known ids with the gaps between them, so that an id that came
// some other way is found within five listings. The rest are taken as known.
class ProcessIdSweep {
public:
    struct Range {
        qint32 first = 0;
        qint32 last = 0; // inclusive
        bool operator==(const Range&) const = default;
    };
    static constexpr qint32 highest = 0x7fffffff;
    static constexpr Range everyId{0, highest};
    struct Plan {
        bool whole = false; // every id, and then nothing else
        std::vector<Range> handedOut;
        Range turn;
        bool operator==(const Plan&) const = default;
    };

    // What to read now: `cursor` is the last id handed out, `known` the ids
    // known from the listings before, ascending.
    Plan next(qint32 cursor, const std::vector<qint32>& known);

private:
    bool m_started = false;
    qint32 m_floor = 0;     // the cursor two listings back
    qint32 m_previous = 0;  // the cursor of the listing before
    qint32 m_sweepFrom = 0; // where the next turn of the sweep starts
};

} // namespace Platform::Linux
