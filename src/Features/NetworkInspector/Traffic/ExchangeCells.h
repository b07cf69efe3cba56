#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QString>

#include <optional>

namespace Features::NetworkInspector {

// How one exchange reads in the inspector's table and panes: the status
// word or code with its tone, the size, the duration and whether the
// request can be sent again. Pure.
class ExchangeCells {
public:
    enum class Tone { plain, secondary, tertiary, good, warning, bad, blocked };
    struct Cell {
        QString text;
        Tone tone = Tone::plain;
        bool small = false; // the words are set smaller than the codes
        bool operator==(const Cell&) const = default;
    };

    static Cell status(const CapturedExchange& exchange);
    // Bytes up plus down, tunnels by what they relayed.
    static qint64 bytesMoved(const CapturedExchange& exchange);
    static QString size(const CapturedExchange& exchange);
    // "—", "250 ms", "1.00 s"; warning when slower than 2 seconds, never for a tunnel.
    static Cell duration(const CapturedExchange& exchange);
    // Completed or failed, not a tunnel request, and the request body whole.
    static bool canReplay(const CapturedExchange& exchange);
    // The panes' duration text: "<1 ms", "4.2 ms", "250 ms", "1.50 s".
    static QString milliseconds(double seconds);
};

} // namespace Features::NetworkInspector
