#pragma once

#include "Features/Storage/Scan/VolumeInfo.h"

// Mounts and space as a test sets them.
class FakeVolumeInfo : public Features::Storage::VolumeInfo {
public:
    Platform::MountTable table;
    std::optional<Reading> reading;
    QString user = QStringLiteral("ana");
    mutable QStringList readPaths;

    Platform::MountTable mountTable() const override { return table; }
    std::optional<Reading> read(const QString& path) const override
    {
        readPaths.append(path);
        return reading;
    }
    QString userName() const override { return user; }
};
