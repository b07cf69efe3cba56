#pragma once

#include "Platform/Search/MetadataSearch.h"
#include "Platform/Search/RecentlyUsedFile.h"
#include "Platform/Search/TrackerIndex.h"

#include <QDateTime>
#include <QMutex>

#include <optional>

namespace Platform::Linux {

// Searches the indexes a Linux desktop keeps: file names through plocate's
// database (refreshed by the system's updatedb timer), words and tags
// through Tracker. Every item found is looked at once: stat for its size and
// dates, its name for its MIME type, the desktop's recently-used list (else
// the access time) for its last use. Items that no longer exist are left out.
class IndexedMetadataSearch : public MetadataSearch {
public:
    struct Locations {
        QString plocate = QStringLiteral("/usr/bin/plocate");
        // Empty: plocate's own database.
        QString database;
        // Empty: recently-used.xbel in $XDG_DATA_HOME, looked up at each search.
        QString recentlyUsed;
        // Empty: the session's Tracker over D-Bus.
        QString trackerStore;
    };

    IndexedMetadataSearch();
    explicit IndexedMetadataSearch(Locations locations);

    Base::Result<void> run(const MetadataQuery& query, const Sink& sink) override;

    static constexpr const char* standardDatabase = "/var/lib/plocate/plocate.db";

private:
    Base::Result<void> runNameSearch(const MetadataQuery& query, const Sink& sink);
    Base::Result<void> runIndexerSearch(const MetadataQuery& query, const Sink& sink);
    RecentlyUsedFile::LastUses lastUses(const MetadataQuery& query);
    QString recentlyUsedPath() const;

    Locations m_locations;
    TrackerIndex m_tracker;
    QMutex m_recentMutex;
    RecentlyUsedFile::LastUses m_recent;
    std::optional<std::pair<QDateTime, qint64>> m_recentStamp;
};

} // namespace Platform::Linux
