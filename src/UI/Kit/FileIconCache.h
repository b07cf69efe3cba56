#pragma once

#include "Platform/Storage/MountTable.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace UI {

// Small pictures for file paths, for palette rows and the selection chip:
// the desktop's icon for the file's type (a desktop entry shows its own
// Icon=), or for paths marked to draw their contents, the picture itself.
// Cached by path and bounded: a store past 500 entries is emptied whole
// before the next goes in. A path on a network or FUSE mount is never
// looked at (a hung server would hold the GUI thread): its icon comes from
// its name; nor is a desktop entry's own picture there. GUI thread only.
class FileIconCache {
public:
    static constexpr int iconSize = 20;
    static constexpr int storeLimit = 500;

    // `mounts` reads the mount table, by text only; without it every path
    // counts as local.
    explicit FileIconCache(std::function<Platform::MountTable()> mounts = {});

    // Never a null icon; the same icon object for the same path until the
    // store is next emptied.
    QIcon icon(const QString& path);
    // The file at `path` is a picture to draw rather than a file to show.
    void drawContents(const QString& path);
    qsizetype count() const { return m_icons.size(); }

    // The Icon= of a desktop entry's [Desktop Entry] group.
    static std::optional<QString> desktopEntryIcon(const QByteArray& entry);

private:
    static QIcon pictureIcon(const QString& path);
    QIcon fileIcon(const QString& path);
    static QIcon iconByName(const QString& path);
    bool mayLookAt(const QString& path);

    std::function<Platform::MountTable()> m_readMounts;
    Platform::MountTable m_mounts;
    QElapsedTimer m_mountsAge;
    QHash<QString, QIcon> m_icons;
    QSet<QString> m_drawsContents;
};

} // namespace UI
