#include "FuzzTarget.h"

#include "Features/Compress/Photo/PhotoTypesHelper.h"

// The photo types helper's lines: another program's output, read back by the Compress page.
TESSARY_FUZZ_TARGET(PhotoTypesLines)
{
    const QSet<QString> types = Features::Compress::PhotoTypesHelper::read(fuzzBytes(data, size));
    Features::Compress::PhotoTypesHelper::read(Features::Compress::PhotoTypesHelper::lines(types));
    return 0;
}
