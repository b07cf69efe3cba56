#include "FuzzTarget.h"

#include "Shell/Files/TemporaryRecord.h"

// The record of temporaries: the application's own file, but anything may replace it.
TESSARY_FUZZ_TARGET(TemporaryRecord)
{
    (void)Shell::TemporaryRecord::foldersIn(fuzzBytes(data, size));
    return 0;
}
