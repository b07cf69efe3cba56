#include "FuzzTarget.h"

#include "Features/Storage/Stage/CleanupHistory.h"

// The cleanup history is read back from the support folder, where anything
// may have been written to it; its places decide what put back moves.
TESSARY_FUZZ_TARGET(CleanupHistory)
{
    const auto history = Features::Storage::CleanupHistory::decode(fuzzBytes(data, size));
    if (history)
        history->encode();
    return 0;
}
