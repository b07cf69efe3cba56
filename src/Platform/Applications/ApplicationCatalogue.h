#pragma once

#include "Base/Result.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Platform {

// The applications installed for the person, as desktop entries: where they
// are kept, how each is named, and starting one.
class ApplicationCatalogue {
public:
    virtual ~ApplicationCatalogue() = default;

    // The folders that hold desktop entries, the person's own first; a
    // folder found earlier wins over a later one with the same entry.
    virtual QStringList folders() = 0;
    // The entry's name in the person's language; nothing when the entry is
    // not to be listed here (hidden, not shown on this desktop, its program
    // missing, not an application). Safe on any thread.
    virtual std::optional<QString> displayName(const QString& entryFile) = 0;
    // The entry of the person's file manager, if one is set.
    virtual std::optional<QString> fileManagerEntry() = 0;
    // The entry of the person's default application for a MIME type
    // ("audio/mpeg"), if one is set. Reads files: not in a hot path.
    virtual std::optional<QString> defaultEntry(const QString& mimeType) = 0;
    // Starts the application of the entry; its command line never passes
    // through a shell.
    virtual Base::Result<void> launch(const QString& entryFile) = 0;
    // Starts it on one address, handed to the program as one argument.
    virtual Base::Result<void> launchOn(const QString& entryFile, const QUrl& address) = 0;
};

} // namespace Platform
