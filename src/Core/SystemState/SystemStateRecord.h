#pragma once

#include "Base/Files/StoreFile.h"

#include <QJsonObject>
#include <QString>

namespace Core {

// What the app changed in the system, saved before the change is made, so
// that it is put back when the app lets go, and at the next launch when the
// app ended without letting go. One JSON object per area ("streamVolumes",
// "displays", ...), in one owner-only file written whole and synced; a file
// that cannot be read is set aside, never written over. Any thread: the
// features keep records of their own over the one file, so every record of
// the process reads and writes under one lock.
class SystemStateRecord {
public:
    explicit SystemStateRecord(QString path);

    // The area's record; empty when none is kept.
    QJsonObject read(const QString& area);
    // An empty object drops the area. False when it could not be saved:
    // the change it records should then not be made.
    bool write(const QString& area, const QJsonObject& record);

    const QString& path() const { return m_file.path(); }

private:
    QJsonObject load();

    Base::StoreFile m_file;
};

} // namespace Core
