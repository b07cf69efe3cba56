#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <canberra.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace Base {
class Logger;
}

namespace Platform::Linux {

// libcanberra, opened when the first event sound is played, so an app that
// never sounds anything maps neither it nor its sound-server driver.
struct CanberraFunctions {
    LoadedLibrary::Function<&ca_context_create> contextCreate;
    LoadedLibrary::Function<&ca_context_destroy> contextDestroy;
    LoadedLibrary::Function<&ca_context_change_props_full> contextChangeProps;
    LoadedLibrary::Function<&ca_context_play_full> contextPlay;
    LoadedLibrary::Function<&ca_proplist_create> proplistCreate;
    LoadedLibrary::Function<&ca_proplist_destroy> proplistDestroy;
    LoadedLibrary::Function<&ca_proplist_sets> proplistSets;
    LoadedLibrary::Function<&ca_strerror> strerror;

    // Nothing (said once) when libcanberra is not installed.
    static const CanberraFunctions* loaded();
    static const Base::Logger& log();

    // Runs `use` with a property list holding the pairs given; false when
    // none could be made.
    bool withProperties(std::initializer_list<std::pair<const char*, const char*>> pairs,
                        const std::function<void(ca_proplist*)>& use) const;
};

} // namespace Platform::Linux
