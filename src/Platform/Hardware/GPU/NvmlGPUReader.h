#pragma once

#include "Platform/Hardware/GPU/GPUDetails.h"

#include <QString>

#include <memory>
#include <optional>

namespace Platform::Linux {

// The first NVIDIA GPU through the driver's management library, opened when
// first read. Without the library (no NVIDIA driver), or when it cannot start,
// there is no reading, for good.
class NvmlGPUReader {
public:
    static constexpr const char* driverLibrary = "libnvidia-ml.so.1";

    // `library` is a file name dlopen looks for, or a path.
    explicit NvmlGPUReader(QString library = QString::fromLatin1(driverLibrary));
    ~NvmlGPUReader();

    // Utilisation, memory and the name; nothing without the library or a GPU.
    std::optional<GPUDetails> read();

    struct Session;

private:
    QString m_library;
    bool m_tried = false;
    std::unique_ptr<Session> m_session;
};

} // namespace Platform::Linux
