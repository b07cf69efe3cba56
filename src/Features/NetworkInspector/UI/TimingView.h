#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QWidget>

namespace Features::NetworkInspector {

// Where one exchange's time went: a row per recorded phase with its length
// and a bar on an axis shared by all rows, the total and what the figures
// mean; one sentence when there is nothing to draw.
class TimingView : public QWidget {
public:
    explicit TimingView(const CapturedExchange& exchange, QWidget* parent = nullptr);

    // The sentence shown instead of bars; none when there are bars.
    static std::optional<QString> message(const CapturedExchange& exchange);
    static QString note(const CapturedExchange& exchange);
    // A bar's left edge and width in a strip `width` wide.
    static std::pair<double, double> bar(const ExchangeTiming::Segment& segment, double total, double width);
};

} // namespace Features::NetworkInspector
