#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::NetworkInspector {

// Where an exchange's time went, seen from the proxy: consecutive phases
// counted in seconds from the exchange's start, and the total.
struct ExchangeTiming {
    enum class Phase { resolve, connect, send, wait, receive, open };

    struct Segment {
        Phase phase = Phase::resolve;
        double start = 0; // seconds after the exchange started
        double length = 0;
        bool operator==(const Segment&) const = default;
    };

    QList<Segment> segments;
    double total = 0;

    bool operator==(const ExchangeTiming&) const = default;

    // The label the timing pane shows, which capture files also write
    // ("Waiting (time to first byte)").
    static QString label(Phase phase);
    static std::optional<Phase> phaseLabelled(QStringView label);
};

} // namespace Features::NetworkInspector
