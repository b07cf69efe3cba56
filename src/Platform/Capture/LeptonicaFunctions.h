#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <leptonica/allheaders.h>

namespace Platform::Linux {

// Leptonica, tesseract's picture library, opened when a page is first read
// in bands: the part of a page a band's engine reads is given to it as one
// of its pictures.
struct LeptonicaFunctions {
    LoadedLibrary::Function<&pixCreate> create;
    LoadedLibrary::Function<&pixDestroy> destroy;
    LoadedLibrary::Function<&pixGetData> data;
    LoadedLibrary::Function<&pixGetWpl> wordsPerLine;

    // Nothing (said once) when the library is not installed.
    static const LeptonicaFunctions* loaded();
};

} // namespace Platform::Linux
