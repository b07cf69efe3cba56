#include "FuzzTarget.h"

#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/RadialWedge.h"

using Features::RadialMenu::RadialMenuStore;
using Features::RadialMenu::RadialWedge;

// The ring's arrangement is read back from the settings file, where anything
// may have been written; what decodes must encode and read back the same.
TESSARY_FUZZ_TARGET(RadialWedges)
{
    const QByteArray bytes = fuzzBytes(data, size);
    if (const std::optional<RadialWedge::Slots> decoded = RadialWedge::decodeSlots(bytes)) {
        if (RadialWedge::decodeSlots(RadialWedge::encodeSlots(*decoded)) != decoded)
            __builtin_trap();
    }
    RadialMenuStore store(bytes, 8, std::nullopt, {});
    if (store.effectiveSlots().size() != RadialWedge::slotCount)
        __builtin_trap();
    store.rename(0, QStringLiteral("x"));
    store.swap(0, 9);
    return 0;
}
