#pragma once

#include <QString>

#include <optional>

namespace Features::NotchHub {

// What one chip of the open pill shows: its symbol, caption, value, whether
// its symbol is lit, and its tooltip.
struct NotchChipFace {
    QString symbol;
    QString title;
    QString detail;
    bool isOn = false;
    QString tooltip;

    static NotchChipFace keepAwake(bool isActive, std::optional<int> secondsRemaining);
    static NotchChipFace shelf(int items);
    // `abbreviation` and `name` of the current source; none without one.
    static NotchChipFace input(const std::optional<QString>& abbreviation, const std::optional<QString>& name);

    bool operator==(const NotchChipFace&) const = default;
};

} // namespace Features::NotchHub
