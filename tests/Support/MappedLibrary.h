#pragma once

#include <QByteArray>
#include <QFile>

// Whether this process has a library whose file name holds `name` mapped:
// for tests that a library is opened only when something needs it.
inline bool mapsLibrary(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
