#include "Platform/Audio/CanberraFunctions.h"

#include "Base/Log/Logger.h"

namespace Platform::Linux {

const Base::Logger& CanberraFunctions::log()
{
    static const Base::Logger logger(QStringLiteral("com.tessary.app"), QStringLiteral("audio"));
    return logger;
}

const CanberraFunctions* CanberraFunctions::loaded()
{
    return LoadedLibrary::functions<CanberraFunctions>(TESSARY_CANBERRA_SONAME, log());
}

bool CanberraFunctions::withProperties(std::initializer_list<std::pair<const char*, const char*>> pairs,
                                       const std::function<void(ca_proplist*)>& use) const
{
    ca_proplist* properties = nullptr;
    if (proplistCreate(&properties) != CA_SUCCESS)
        return false;
    for (const auto& [key, value] : pairs)
        proplistSets(properties, key, value);
    use(properties);
    proplistDestroy(properties);
    return true;
}

} // namespace Platform::Linux
