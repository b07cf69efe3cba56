#include "FuzzTarget.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Shelf/ShelfItem.h"

// "shelf.json" as read at launch, whatever was written into it; what decodes
// must come back the same after a save.
TESSARY_FUZZ_TARGET(ShelfList)
{
    const auto items = Core::JsonRecords::decodeList<Features::Shelf::ShelfItem>(fuzzBytes(data, size));
    if (!items)
        return 0;
    for (const Features::Shelf::ShelfItem& item : *items) {
        (void)item.title();
        (void)item.kind();
    }
    const auto again = Core::JsonRecords::decodeList<Features::Shelf::ShelfItem>(Core::JsonRecords::encodeList(*items));
    if (!again || again->size() != items->size())
        __builtin_trap();
    for (qsizetype index = 0; index < items->size(); ++index) {
        if (again->at(index).id != items->at(index).id || again->at(index).payload != items->at(index).payload)
            __builtin_trap();
    }
    return 0;
}
