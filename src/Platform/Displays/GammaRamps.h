#pragma once

#include <QJsonObject>
#include <QList>

#include <cstdint>
#include <optional>

namespace Platform {

// A CRTC's gamma ramps, one entry per step for each colour.
struct GammaRamps {
    QList<uint16_t> red;
    QList<uint16_t> green;
    QList<uint16_t> blue;

    // Straight lines from 0 to `ceiling` (0...1 of full output), `size` steps.
    static GammaRamps linear(int size, double ceiling);

    int size() const { return int(red.size()); }
    bool isValid() const { return size() > 1 && green.size() == red.size() && blue.size() == red.size(); }

    QJsonObject toJson() const;
    // None unless all three ramps are there, the same length and in range.
    static std::optional<GammaRamps> fromJson(const QJsonObject& json);
    bool operator==(const GammaRamps&) const = default;
};

} // namespace Platform
