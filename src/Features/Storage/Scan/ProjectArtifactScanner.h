#pragma once

#include "Features/Storage/Scan/ProjectArtifact.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

class QThreadPool;

namespace Features::Storage {

// Finds build-output folders under roots: depth first, down to 12 levels,
// never entering hidden folders, symbolic links, other file systems or the
// folders of `neverEnter`. Found folders are not entered and not measured.
// Only folders are looked at closer than their listing, and with a pool its
// free threads list subtrees alongside the caller.
class ProjectArtifactScanner {
public:
    using CancellationCheck = std::function<bool()>;

    // A found folder, unmeasured (its `bytes` is 0).
    using Candidate = ProjectArtifact;

    static constexpr int deepestListedLevel = 12;

    static const QSet<QString>& neverEnter();

    // In the order a depth-first walk meets them: roots in the order given,
    // entries in the order the file system lists them, however many threads
    // helped. Cancelling gives what was found; with a pool, `isCancelled` is
    // asked from several threads.
    static QList<Candidate> discover(const QStringList& roots, const CancellationCheck& isCancelled,
                                     QThreadPool* pool = nullptr);
};

} // namespace Features::Storage
