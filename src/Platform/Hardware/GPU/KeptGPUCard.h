#pragma once

#include "Platform/Hardware/GPU/GPUDetails.h"
#include "Platform/Hardware/KeptOpenFile.h"

#include <QString>

#include <optional>

namespace Platform::Linux {

// One DRM card's device folder, as a driver that publishes its busy
// percentage and memory (amdgpu) lays it out, or, where the driver gives no
// busy share (Intel's i915 and xe), the clock the GPU runs at now. The
// product name does not change and is read once; the figures are kept open
// and read at each call.
class KeptGPUCard {
public:
    explicit KeptGPUCard(const QString& deviceFolder);

    // Nothing when the card gives neither a name nor a figure.
    std::optional<GPUDetails> read();

private:
    std::optional<QString> m_model;
    KeptOpenFile m_busyPercent;
    KeptOpenFile m_memoryUsed;
    KeptOpenFile m_memoryTotal;
    KeptOpenFile m_i915Frequency;
    KeptOpenFile m_xeFrequency;
};

} // namespace Platform::Linux
