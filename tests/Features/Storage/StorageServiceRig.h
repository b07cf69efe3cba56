#pragma once

#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Activity/SnapshotStore.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/StorageService.h"

#include "Platform/Storage/Fake/FakeVolumeInfo.h"
#include "NoAppsRegistry.h"
#include "Support/FileTree.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

// What a storage service is made over in the tests: a home folder of the
// test's own with its Downloads, a support folder for the snapshots and the
// activity log, volumes and apps as the test sets them, and the clock at `now`
// once the test sets it (the current time before).
struct StorageServiceRig {
    FileTree home;
    QTemporaryDir support;
    Core::DiskActivityLog activityLog{support.filePath(QStringLiteral("disk-activity.json"))};
    Platform::Fake::FakeVolumeInfo volumes;
    NoAppsRegistry registry;
    QStringList applicationFolders;
    QDateTime now;

    Features::Storage::StorageService::Environment environment()
    {
        return {Features::Storage::HomePlaces::under(home.path()),
                home.filePath(QStringLiteral("Downloads")),
                applicationFolders,
                Features::Storage::SnapshotStore(support.path()),
                &activityLog,
                &volumes,
                &registry,
                [this] { return now.isValid() ? now : QDateTime::currentDateTimeUtc(); }};
    }
};
