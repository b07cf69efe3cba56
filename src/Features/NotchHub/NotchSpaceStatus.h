#pragma once

#include <QString>
#include <QtGlobal>

namespace Platform {
class PillStacking;
}

namespace Features::NotchHub {

// How the pill's window was last kept above the others: not yet (no start
// since launch), above every window as the X server's stacking shows, or
// as an ordinary window for the reason given. Kept across stops.
struct NotchSpaceStatus {
    enum class Kind { notStarted, privateSpace, fallback };

    Kind kind = Kind::notStarted;
    QString reason;

    static NotchSpaceStatus fallback(QString reason) { return {Kind::fallback, std::move(reason)}; }

    // Joins `window` and says what came of it.
    static NotchSpaceStatus joining(Platform::PillStacking& stacking, quint64 window);
    // For the start's log line.
    QString logText() const;

    bool operator==(const NotchSpaceStatus&) const = default;
};

} // namespace Features::NotchHub
