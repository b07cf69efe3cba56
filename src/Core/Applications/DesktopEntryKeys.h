#pragma once

#include <QByteArrayView>
#include <QString>

namespace Core {

// The keys of a desktop entry's main group that say what an app goes by:
// read from the file's bytes, untranslated values, the first of each key.
struct DesktopEntryKeys {
    QString name;
    QString exec;
    QString windowClass; // StartupWMClass
    QString icon;
    QString version; // X-AppImage-Version
    QString comment;
    QString categories;
    QString mimeType;

    // Lines outside "[Desktop Entry]" and lines without "=" are skipped.
    static DesktopEntryKeys parse(QByteArrayView bytes);
    // Nothing read when the file is missing or larger than `maxBytes`.
    static DesktopEntryKeys read(const QString& path);

    static constexpr qint64 maxBytes = 64 * 1024;
};

} // namespace Core
