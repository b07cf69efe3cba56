#include "Platform/Displays/DdcutilFunctions.h"

#include "Base/Log/Logger.h"

namespace Platform::Linux {

const Base::Logger& DdcutilFunctions::log()
{
    static const Base::Logger logger(QStringLiteral("com.tessary.app"), QStringLiteral("displays"));
    return logger;
}

const DdcutilFunctions* DdcutilFunctions::loaded()
{
    return LoadedLibrary::functions<DdcutilFunctions>(TESSARY_DDCUTIL_SONAME, log());
}

} // namespace Platform::Linux
