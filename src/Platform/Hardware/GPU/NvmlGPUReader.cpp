#include "Platform/Hardware/GPU/NvmlGPUReader.h"

#include "Base/Log/Logger.h"
#include "Platform/System/LoadedLibrary.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <dlfcn.h>

// The management library's C interface, as far as it is used here; the
// library is opened at run time, so only these declarations are needed.
extern "C" {
using nvmlReturnCode = int;
struct nvmlDeviceOpaque;
struct nvmlUtilisationRates {
    unsigned int gpu;    // percent of the last sample period the GPU was busy
    unsigned int memory; // percent of it the memory was read or written
};
struct nvmlMemoryFigures {
    unsigned long long total;
    unsigned long long free;
    unsigned long long used;
};
nvmlReturnCode nvmlInit_v2();
nvmlReturnCode nvmlShutdown();
nvmlReturnCode nvmlDeviceGetCount_v2(unsigned int* count);
nvmlReturnCode nvmlDeviceGetHandleByIndex_v2(unsigned int index, nvmlDeviceOpaque** device);
nvmlReturnCode nvmlDeviceGetName(nvmlDeviceOpaque* device, char* name, unsigned int length);
nvmlReturnCode nvmlDeviceGetUtilizationRates(nvmlDeviceOpaque* device, nvmlUtilisationRates* rates);
nvmlReturnCode nvmlDeviceGetMemoryInfo(nvmlDeviceOpaque* device, nvmlMemoryFigures* memory);
}

namespace Platform::Linux {

namespace {

constexpr nvmlReturnCode nvmlSuccess = 0;

const Base::Logger& nvmlLog()
{
    static const Base::Logger logger(QStringLiteral("com.tessary.app"), QStringLiteral("gpu"));
    return logger;
}

} // namespace

struct NvmlFunctions {
    LoadedLibrary::Function<&nvmlInit_v2> init;
    LoadedLibrary::Function<&nvmlShutdown> shutdown;
    LoadedLibrary::Function<&nvmlDeviceGetCount_v2> deviceCount;
    LoadedLibrary::Function<&nvmlDeviceGetHandleByIndex_v2> deviceByIndex;
    LoadedLibrary::Function<&nvmlDeviceGetName> deviceName;
    LoadedLibrary::Function<&nvmlDeviceGetUtilizationRates> utilisation;
    LoadedLibrary::Function<&nvmlDeviceGetMemoryInfo> memory;
};

struct NvmlGPUReader::Session {
    NvmlFunctions functions;
    nvmlDeviceOpaque* device = nullptr;
    std::optional<QString> name;

    ~Session() { functions.shutdown(); }
};

NvmlGPUReader::NvmlGPUReader(QString library)
    : m_library(std::move(library))
{
}

NvmlGPUReader::~NvmlGPUReader() = default;

std::optional<GPUDetails> NvmlGPUReader::read()
{
    if (!std::exchange(m_tried, true)) {
        const QByteArray library = m_library.toLocal8Bit();
        // Most computers have no NVIDIA driver: its library missing is no
        // failure worth a log line, so only a library present is bound.
        void* present = dlopen(library.constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!present)
            return std::nullopt;
        std::optional<NvmlFunctions> functions = LoadedLibrary::bindAll<NvmlFunctions>(library.constData(), nvmlLog());
        dlclose(present);
        unsigned int count = 0;
        if (functions && functions->init() == nvmlSuccess) {
            auto session = std::make_unique<Session>(Session{*functions, nullptr, std::nullopt});
            if (session->functions.deviceCount(&count) == nvmlSuccess && count > 0
                && session->functions.deviceByIndex(0, &session->device) == nvmlSuccess && session->device) {
                std::array<char, 96> name{};
                if (session->functions.deviceName(session->device, name.data(), unsigned(name.size())) == nvmlSuccess) {
                    name.back() = '\0';
                    session->name = QString::fromUtf8(name.data()).trimmed();
                }
                m_session = std::move(session);
            }
        }
    }
    if (!m_session)
        return std::nullopt;
    GPUDetails details;
    if (m_session->name && !m_session->name->isEmpty())
        details.model = m_session->name;
    nvmlUtilisationRates rates{};
    if (m_session->functions.utilisation(m_session->device, &rates) == nvmlSuccess)
        details.utilisation = std::clamp(double(rates.gpu) / 100.0, 0.0, 1.0);
    nvmlMemoryFigures memory{};
    if (m_session->functions.memory(m_session->device, &memory) == nvmlSuccess && memory.used <= memory.total) {
        details.memoryInUse = qint64(std::min<unsigned long long>(memory.used, INT64_MAX));
        details.memoryAllocated = qint64(std::min<unsigned long long>(memory.total, INT64_MAX));
    }
    if (!details.model && !details.utilisation && !details.memoryInUse)
        return std::nullopt;
    return details;
}

} // namespace Platform::Linux
