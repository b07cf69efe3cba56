#pragma once

#include "Core/Payload/ImageFileStore.h"

#include <QList>
#include <QString>

namespace Features::Clipboard {

struct ClipboardEntry;

// The folder in which copied images live as PNG files, at most 10 MiB each.
class ClipboardImageStore {
public:
    // The folder is made owner-only if missing.
    explicit ClipboardImageStore(QString directory);
    // "clipboard-images" in the application's support folder.
    static ClipboardImageStore atDefaultLocation();

    const Core::ImageFileStore& files() const { return m_files; }
    QString pathOf(const QString& fileName) const;

    // Deletes the folder's files that no image entry names and that are at
    // least `grace` seconds old; gives how many went.
    int pruneOrphans(const QList<ClipboardEntry>& keeping, double grace) const;

    static constexpr qint64 maximumImageBytes = 10'485'760;

private:
    Core::ImageFileStore m_files;
};

} // namespace Features::Clipboard
