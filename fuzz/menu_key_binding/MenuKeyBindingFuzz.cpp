#include "FuzzTarget.h"

#include "Platform/Desktop/MenuKeyBinding.h"

#include <QString>

// Other applications write their menu items' shortcuts over the accessibility bus.
TESSARY_FUZZ_TARGET(MenuKeyBinding)
{
    if (const auto binding = Platform::MenuKeyBinding::parse(QString::fromUtf8(fuzzBytes(data, size))))
        (void)binding->character.size();
    return 0;
}
