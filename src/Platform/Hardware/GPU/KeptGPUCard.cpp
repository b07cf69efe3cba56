#include "Platform/Hardware/GPU/KeptGPUCard.h"

#include "Platform/Hardware/SysfsFile.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Linux {

namespace {

constexpr qsizetype gpuFigureCap = 64;

std::optional<QString> gpuProductName(const QString& folder)
{
    std::optional<QString> name = SysfsFile::text(folder + QStringLiteral("/product_name"));
    return name && !name->isEmpty() ? name : std::nullopt;
}

} // namespace

KeptGPUCard::KeptGPUCard(const QString& deviceFolder)
    : m_model(gpuProductName(deviceFolder))
    , m_busyPercent(deviceFolder + QStringLiteral("/gpu_busy_percent"), gpuFigureCap)
    , m_memoryUsed(deviceFolder + QStringLiteral("/mem_info_vram_used"), gpuFigureCap)
    , m_memoryTotal(deviceFolder + QStringLiteral("/mem_info_vram_total"), gpuFigureCap)
    , m_i915Frequency(deviceFolder + QStringLiteral("/../gt_act_freq_mhz"), gpuFigureCap)
    , m_xeFrequency(deviceFolder + QStringLiteral("/tile0/gt0/freq0/act_freq"), gpuFigureCap)
{
}

std::optional<GPUDetails> KeptGPUCard::read()
{
    GPUDetails details;
    details.model = m_model;
    if (const std::optional<quint64> busy = m_busyPercent.readNumber())
        details.utilisation = std::clamp(double(*busy) / 100.0, 0.0, 1.0);
    const auto bytes = [](KeptOpenFile& file) -> std::optional<qint64> {
        const std::optional<quint64> value = file.readNumber();
        return value ? std::optional(qint64(std::min<quint64>(*value, quint64(INT64_MAX)))) : std::nullopt;
    };
    details.memoryInUse = bytes(m_memoryUsed);
    details.memoryAllocated = bytes(m_memoryTotal);
    if (!details.utilisation) {
        std::optional<quint64> megahertz = m_i915Frequency.readNumber();
        if (!megahertz)
            megahertz = m_xeFrequency.readNumber();
        if (megahertz && *megahertz < 100'000)
            details.frequencyMegahertz = double(*megahertz);
    }
    if (!details.model && !details.utilisation && !details.memoryInUse && !details.frequencyMegahertz)
        return std::nullopt;
    return details;
}

} // namespace Platform::Linux
