#pragma once

#include <QString>

#include <optional>

namespace Platform {

// One GPU as the machine describes it; every field may be absent.
struct GPUDetails {
    std::optional<QString> model;
    std::optional<int> coreCount;
    std::optional<double> utilisation; // 0...1
    std::optional<double> rendererUtilisation;
    std::optional<double> tilerUtilisation;
    std::optional<qint64> memoryInUse; // bytes
    std::optional<qint64> memoryAllocated;
    // The clock it runs at now, where its busy share cannot be read (Intel).
    std::optional<double> frequencyMegahertz;

    bool operator==(const GPUDetails&) const = default;
};

} // namespace Platform
