#include "FuzzTarget.h"

#include "Features/Uninstaller/AppImageHeader.h"

// The start of a file in ~/Applications, whoever put it there.
TESSARY_FUZZ_TARGET(AppImageHeader)
{
    Features::Uninstaller::AppImageHeader::squashfsOffset(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
