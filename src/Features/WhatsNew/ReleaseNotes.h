#pragma once

#include "Features/WhatsNew/ReleaseNoteEntry.h"

#include <QList>
#include <QString>

namespace Features::WhatsNew {

// One release: the version as shown, its build number and its changes.
struct ReleaseNotes {
    QString version;
    qint64 build = 0;
    QList<ReleaseNoteEntry> entries;

    bool operator==(const ReleaseNotes&) const = default;
};

} // namespace Features::WhatsNew
