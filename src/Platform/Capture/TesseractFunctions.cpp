#include "Platform/Capture/TesseractFunctions.h"

#include "Base/Log/Log.h"

#include <dlfcn.h>

namespace Platform::Linux {

const TesseractFunctions* TesseractFunctions::loaded()
{
    return LoadedLibrary::functions<TesseractFunctions>(TESSARY_TESSERACT_SONAME, Base::Log::screenText());
}

const TesseractRowFunctions* TesseractRowFunctions::loaded()
{
    return LoadedLibrary::functions<TesseractRowFunctions>(TESSARY_TESSERACT_SONAME, Base::Log::screenText());
}

void TesseractFunctions::keepToCallingThread()
{
    using SetLevels = void (*)(int);
    // Only the copy tesseract brought in: RTLD_NOLOAD never maps it afresh.
    static const SetLevels setMaxActiveLevels = []() -> SetLevels {
        void* openMp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        return openMp ? reinterpret_cast<SetLevels>(dlsym(openMp, "omp_set_max_active_levels")) : nullptr;
    }();
    if (setMaxActiveLevels)
        setMaxActiveLevels(0);
}

} // namespace Platform::Linux
