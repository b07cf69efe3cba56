#pragma once

#include "Core/Applications/DesktopEntryKeys.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

namespace Core {

// What an AppImage says of itself, read from its squashfs image in process
// and never by running it: the id and keys of its one top-level desktop
// entry, its picture (".DirIcon") and, from the runtime's own section, where
// its updates come from. Kept by path, size and modification time. Reads
// the file: call it off the GUI thread; safe from several threads.
class AppImageFile {
public:
    struct Contents {
        QString id; // the entry's file name without ".desktop"
        DesktopEntryKeys keys;
        QByteArray icon; // a PNG or SVG, at most iconCap bytes; empty when none
        QString updateInformation; // such as "zsync|https://…"; empty when none
    };

    // Nothing when the file is no AppImage or its entry cannot be read.
    std::optional<Contents> read(const QString& path);

    static constexpr qsizetype iconCap = 1024 * 1024;
    // A runtime longer than this is not read for its update information.
    static constexpr qint64 runtimeCap = 16 * 1024 * 1024;

private:
    struct Stamp {
        qint64 size = 0;
        QDateTime modified;
        std::optional<Contents> contents;
    };

    static std::optional<Contents> readUncached(const QString& path);

    QMutex m_lock;
    QHash<QString, Stamp> m_cache;
};

} // namespace Core
