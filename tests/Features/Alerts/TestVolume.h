#pragma once

#include "Features/Disks/Disk.h"

// A mounted volume of the given size and free space, as the readers give it.
inline Features::Disks::Disk testVolume(const char* name, qint64 total, qint64 free)
{
    Features::Disks::Disk volume;
    volume.name = QString::fromLatin1(name);
    volume.totalBytes = total;
    volume.freeBytes = free;
    return volume;
}
