#pragma once

#include "Core/Settings/EnumNames.h"

namespace Shell {

// What a click on the status item opens when the panel was last left showing
// a section: the home page, that section if it was hidden no more than a
// minute ago, or that section however long ago. Stored by its case name.
enum class PanelReopen { home, briefly, always };

} // namespace Shell

namespace Core {

template <> struct EnumNames<Shell::PanelReopen> {
    static constexpr std::array names{"home", "briefly", "always"};
};

} // namespace Core
