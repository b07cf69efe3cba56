#include "FuzzTarget.h"

#include "Platform/Text/WordNetOverview.h"

#include <QString>

// wn prints what its database files hold, whatever a package put there.
TESSARY_FUZZ_TARGET(WordNet)
{
    Platform::Linux::WordNetOverview::definition(QString::fromUtf8(fuzzBytes(data, size)));
    return 0;
}
