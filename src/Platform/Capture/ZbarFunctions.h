#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <zbar.h>

namespace Platform::Linux {

// libzbar, opened when codes are first looked for.
struct ZbarFunctions {
    LoadedLibrary::Function<&zbar::zbar_image_scanner_create> scannerCreate;
    LoadedLibrary::Function<&zbar::zbar_image_scanner_destroy> scannerDestroy;
    LoadedLibrary::Function<&zbar::zbar_image_scanner_set_config> scannerSetConfig;
    LoadedLibrary::Function<&zbar::zbar_image_create> imageCreate;
    LoadedLibrary::Function<&zbar::zbar_image_destroy> imageDestroy;
    LoadedLibrary::Function<&zbar::zbar_image_set_format> imageSetFormat;
    LoadedLibrary::Function<&zbar::zbar_image_set_size> imageSetSize;
    LoadedLibrary::Function<&zbar::zbar_image_set_data> imageSetData;
    LoadedLibrary::Function<&zbar::zbar_scan_image> scanImage;
    LoadedLibrary::Function<&zbar::zbar_image_first_symbol> firstSymbol;
    LoadedLibrary::Function<&zbar::zbar_symbol_next> nextSymbol;
    LoadedLibrary::Function<&zbar::zbar_symbol_get_data> symbolData;
    LoadedLibrary::Function<&zbar::zbar_symbol_get_data_length> symbolDataLength;
    LoadedLibrary::Function<&zbar::zbar_symbol_get_loc_size> locationSize;
    LoadedLibrary::Function<&zbar::zbar_symbol_get_loc_x> locationX;
    LoadedLibrary::Function<&zbar::zbar_symbol_get_loc_y> locationY;

    // Nothing (said once) when libzbar is not installed.
    static const ZbarFunctions* loaded();
};

} // namespace Platform::Linux
