#pragma once

#include "Core/Storage/ReclaimableSafety.h"
#include "Core/Storage/DiskActivityEvent.h"
#include "Features/Storage/Stage/StagedItem.h"
#include "Features/Uninstaller/AppFootprint.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

namespace Features::Uninstaller {

// An app's items as the storage pages take them: its caches for the cleanup
// stage, and a removal for the activity log.
class AppCleanupItems {
public:
    // What losing an item of this kind costs.
    static Core::ReclaimableSafety safety(AppLeftover::Kind kind);
    static QList<Storage::StagedItem> cacheItems(const AppFootprint& footprint);
    // Unknown sizes add nothing.
    static Core::DiskActivityEvent uninstallEvent(const QList<AppLeftover>& trashed, const QDateTime& now, const QUuid& id);
};

} // namespace Features::Uninstaller
