#include "FuzzTarget.h"

#include "Features/Uninstaller/AppImageHeader.h"

// The start of a file in ~/Applications, whoever put it there: where its
// image starts and its runtime's sections.
TESSARY_FUZZ_TARGET(AppImageHeader)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Features::Uninstaller::AppImageHeader::squashfsOffset(bytes);
    Features::Uninstaller::AppImageHeader::updateInformation(bytes);
    return 0;
}
