#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <ddcutil_c_api.h>

namespace Base {
class Logger;
}

namespace Platform::Linux {

// libddcutil, opened when an external display is first asked about over
// DDC/CI; an app that never dims one never maps it.
struct DdcutilFunctions {
    LoadedLibrary::Function<&ddca_get_display_info_list2> getDisplayInfoList;
    LoadedLibrary::Function<&ddca_free_display_info_list> freeDisplayInfoList;
    LoadedLibrary::Function<&ddca_open_display2> openDisplay;
    LoadedLibrary::Function<&ddca_close_display> closeDisplay;
    LoadedLibrary::Function<&ddca_get_non_table_vcp_value> getValue;
    LoadedLibrary::Function<&ddca_set_non_table_vcp_value> setValue;

    static const Base::Logger& log();
    // None when the library is not installed.
    static const DdcutilFunctions* loaded();
};

} // namespace Platform::Linux
