#include "Platform/Capture/ZbarFunctions.h"

#include "Base/Log/Log.h"

namespace Platform::Linux {

const ZbarFunctions* ZbarFunctions::loaded()
{
    return LoadedLibrary::functions<ZbarFunctions>(TESSARY_ZBAR_SONAME, Base::Log::screenText());
}

} // namespace Platform::Linux
