#pragma once

#include <QDateTime>
#include <QString>

namespace Features::Servers {

struct Tunnel;
struct TunnelState;

// How one tunnel's row reads in a state: its dot, its detail line and its
// switch.
struct TunnelRowLook {
    enum class Dot { green, yellow, orange, dim };

    Dot dot = Dot::dim;
    QString detail;
    bool detailIsWarning = false; // orange, in the default design
    bool switchOn = false;
    QString switchHelp;

    static TunnelRowLook of(const Tunnel& tunnel, const TunnelState& state, const QDateTime& now);
    // Seconds until the retry, rounded half away from zero, 0 once passed.
    static qint64 secondsUntil(const QDateTime& at, const QDateTime& now);

    bool operator==(const TunnelRowLook&) const = default;
};

} // namespace Features::Servers
