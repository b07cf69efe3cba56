#pragma once

#include "Base/Result.h"
#include "Core/Applications/DesktopEntryKeys.h"

#include <QByteArray>
#include <QString>

namespace Features::DiskImages {

// The menu entry and icon an installed AppImage gets. The AppImage's own
// entry is outside input: only its Name, Comment, Categories and MimeType
// are copied, each one line without control characters; the command and
// the icon are ours.
class AppMenuEntry {
public:
    // Letters, digits, ".", "_" and "-", not starting with "." or "-": the
    // id names files of ours.
    static bool isUsableId(const QString& id);
    // The entry's text; empty when the embedded Name cannot be used.
    static QByteArray text(const Core::DesktopEntryKeys& embedded, const QString& installedPath, const QString& iconPath);
    // The first %f, %F, %u or %U of `exec`; empty when there is none.
    static QString fieldCode(const QString& exec);
    // `path` as one argument of Exec, quoted and escaped as the format says.
    static QString quotedArgument(const QString& path);

    struct Written {
        QString entry;
        QString icon; // empty when the AppImage brought no picture
    };
    // Writes `<dataHome>/applications/appimage-<id>.desktop` and its icon
    // under `<dataHome>/icons` ("PNG" or "SVG" bytes, at most 1 MiB).
    static Base::Result<Written> write(const QString& dataHome, const QString& id, const Core::DesktopEntryKeys& embedded,
        const QByteArray& icon, const QString& installedPath);
};

} // namespace Features::DiskImages
