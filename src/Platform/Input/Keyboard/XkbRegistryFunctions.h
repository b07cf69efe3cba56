#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <xkbcommon/xkbregistry.h>

namespace Base {
class Logger;
}

namespace Platform::Linux {

// libxkbregistry, the layouts' descriptions and languages, opened when the
// input sources are first listed: it reads an XML file through libxml2,
// which an app that never lists them need not map.
struct XkbRegistryFunctions {
    LoadedLibrary::Function<&rxkb_context_new> contextNew;
    LoadedLibrary::Function<&rxkb_context_parse_default_ruleset> parseDefaultRuleset;
    LoadedLibrary::Function<&rxkb_context_unref> contextUnref;
    LoadedLibrary::Function<&rxkb_layout_first> layoutFirst;
    LoadedLibrary::Function<&rxkb_layout_next> layoutNext;
    LoadedLibrary::Function<&rxkb_layout_get_name> layoutName;
    LoadedLibrary::Function<&rxkb_layout_get_variant> layoutVariant;
    LoadedLibrary::Function<&rxkb_layout_get_description> layoutDescription;
    LoadedLibrary::Function<&rxkb_layout_get_iso639_first> iso639First;
    LoadedLibrary::Function<&rxkb_iso639_code_next> iso639Next;
    LoadedLibrary::Function<&rxkb_iso639_code_get_code> iso639Code;

    // Nothing (said once) when libxkbregistry is not installed.
    static const XkbRegistryFunctions* loaded();
    static const Base::Logger& log();
};

} // namespace Platform::Linux
