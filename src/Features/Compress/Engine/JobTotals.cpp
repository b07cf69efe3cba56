#include "Features/Compress/Engine/JobTotals.h"

#include "Features/Compress/Engine/CompressionJob.h"

namespace Features::Compress {

JobTotals JobTotals::of(const QList<CompressionJob>& jobs)
{
    JobTotals totals;
    for (const CompressionJob& job : jobs) {
        if (!job.originalBytes)
            continue;
        if (job.state == CompressionJob::State::done) {
            totals.before += *job.originalBytes;
            totals.after += job.bytes;
        } else if (job.state == CompressionJob::State::keptAsIs) {
            totals.before += *job.originalBytes;
            totals.after += *job.originalBytes;
        }
    }
    totals.saved = totals.before - totals.after;
    return totals;
}

} // namespace Features::Compress
