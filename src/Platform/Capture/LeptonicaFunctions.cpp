#include "Platform/Capture/LeptonicaFunctions.h"

#include "Base/Log/Log.h"

namespace Platform::Linux {

const LeptonicaFunctions* LeptonicaFunctions::loaded()
{
    return LoadedLibrary::functions<LeptonicaFunctions>(TESSARY_LEPTONICA_SONAME, Base::Log::screenText());
}

} // namespace Platform::Linux
