#include "Platform/Audio/PulseFunctions.h"

#include "Base/Log/Logger.h"

namespace Platform::Linux {

const Base::Logger& PulseFunctions::log()
{
    static const Base::Logger logger(QStringLiteral("com.tessary.app"), QStringLiteral("audio"));
    return logger;
}

const PulseFunctions* PulseFunctions::loaded()
{
    return LoadedLibrary::functions<PulseFunctions>(TESSARY_PULSE_SONAME, log());
}

} // namespace Platform::Linux
