#pragma once

#include "Platform/Storage/VolumeInfo.h"

#include <QStringList>

namespace Platform::Fake {

// Mounts and space as a test sets them.
class FakeVolumeInfo : public VolumeInfo {
public:
    MountTable table;
    std::optional<Reading> reading;
    QString user = QStringLiteral("ana");
    mutable QStringList readPaths;

    MountTable mountTable() const override { return table; }
    std::optional<Reading> read(const QString& path) const override
    {
        readPaths.append(path);
        return reading;
    }
    QString userName() const override { return user; }
};

} // namespace Platform::Fake
