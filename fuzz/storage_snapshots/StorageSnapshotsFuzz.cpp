#include "FuzzTarget.h"

#include "Features/Storage/Activity/SnapshotStore.h"

// The snapshot file is read back from the support folder, where anything may
// have been written to it.
TESSARY_FUZZ_TARGET(StorageSnapshots)
{
    const auto snapshots = Features::Storage::SnapshotStore::decode(fuzzBytes(data, size));
    if (snapshots && snapshots->size() >= 2)
        Features::Storage::StorageSnapshot::changes(snapshots->at(0), snapshots->at(1), {});
    return 0;
}
