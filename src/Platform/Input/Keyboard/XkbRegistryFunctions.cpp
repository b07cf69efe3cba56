#include "Platform/Input/Keyboard/XkbRegistryFunctions.h"

#include "Base/Log/Log.h"

namespace Platform::Linux {

const Base::Logger& XkbRegistryFunctions::log()
{
    return Base::Log::inputSource();
}

const XkbRegistryFunctions* XkbRegistryFunctions::loaded()
{
    return LoadedLibrary::functions<XkbRegistryFunctions>(TESSARY_XKBREGISTRY_SONAME, log());
}

} // namespace Platform::Linux
