#pragma once

#include <QList>
#include <QtGlobal>

namespace Features::Compress {

struct CompressionJob;

// What the list's finished jobs weighed before and after, over the jobs whose
// original size is known.
struct JobTotals {
    qint64 before = 0;
    qint64 after = 0;
    qint64 saved = 0;

    static JobTotals of(const QList<CompressionJob>& jobs);
    bool operator==(const JobTotals&) const = default;
};

} // namespace Features::Compress
