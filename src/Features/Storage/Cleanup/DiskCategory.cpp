#include "Features/Storage/Cleanup/DiskCategory.h"

namespace Features::Storage {

Core::ReclaimableSafety DiskCategory::typicalSafety() const
{
    using Safety = Core::ReclaimableSafety;
    qint64 regenerates = 0;
    qint64 redownloads = 0;
    qint64 losesState = 0;
    for (const DiskCandidate& candidate : candidates) {
        const qint64 bytes = candidate.bytes < 0 ? 0 : candidate.bytes;
        switch (candidate.safety) {
        case Safety::regenerates:
            regenerates += bytes;
            break;
        case Safety::redownloads:
            redownloads += bytes;
            break;
        case Safety::losesState:
            losesState += bytes;
            break;
        }
    }
    Safety taken = redownloads > losesState ? Safety::redownloads : Safety::losesState;
    const qint64 takenTotal = taken == Safety::redownloads ? redownloads : losesState;
    if (regenerates > takenTotal)
        taken = Safety::regenerates;
    return taken;
}

} // namespace Features::Storage
