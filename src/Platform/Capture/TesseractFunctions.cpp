#include "Platform/Capture/TesseractFunctions.h"

#include "Base/Log/Log.h"

namespace Platform::Linux {

const TesseractFunctions* TesseractFunctions::loaded()
{
    return LoadedLibrary::functions<TesseractFunctions>(TESSARY_TESSERACT_SONAME, Base::Log::screenText());
}

} // namespace Platform::Linux
