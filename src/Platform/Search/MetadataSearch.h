#pragma once

#include "Base/Result.h"
#include "Platform/Search/MetadataItem.h"
#include "Platform/Search/MetadataQuery.h"
#include "Platform/Search/MetadataTagUse.h"

#include <QList>

#include <functional>

namespace Platform {

// The computer's index of files: names, contents and tags.
class MetadataSearch {
public:
    // Where a running search hands what it finds, batch by batch, in the
    // index's order. `stopped` is asked often; once it says true the search
    // ends as soon as it can.
    struct Sink {
        std::function<void(QList<MetadataItem>)> items;
        std::function<void(QList<MetadataTagUse>)> tags;
        std::function<bool()> stopped;
    };

    virtual ~MetadataSearch() = default;

    // Blocks until everything was handed over or the sink asked to stop; run
    // on a worker thread. Fails, with the sentence saying why, when the index
    // cannot be searched at all (not built, not installed, not running).
    virtual Base::Result<void> run(const MetadataQuery& query, const Sink& sink) = 0;
};

} // namespace Platform
