#pragma once

#include "Platform/Applications/ApplicationCatalogue.h"

namespace Platform::Linux {

// Desktop entries in the `applications` folders of $XDG_DATA_HOME and
// $XDG_DATA_DIRS: entries that are no applications, are Hidden or NoDisplay,
// whose TryExec or Exec program is missing, or that OnlyShowIn/NotShowIn keep
// off the desktops of $XDG_CURRENT_DESKTOP are not listed. Listing reads the
// files with GLib alone; only launching loads GIO. The environment is read at
// each call.
class DesktopEntryCatalogue : public ApplicationCatalogue {
public:
    QStringList folders() override;
    std::optional<QString> displayName(const QString& entryFile) override;
    std::optional<QString> fileManagerEntry() override;
    std::optional<QString> defaultEntry(const QString& mimeType) override;
    Base::Result<void> launch(const QString& entryFile) override;
    Base::Result<void> launchOn(const QString& entryFile, const QUrl& address) override;

    // Whether an entry with these OnlyShowIn and NotShowIn lists shows on a
    // desktop of these names, in the order of $XDG_CURRENT_DESKTOP.
    static bool showsOn(const QStringList& onlyShowIn, const QStringList& notShowIn, const QStringList& desktops);

private:
    static Base::Result<void> launchEntry(const QString& entryFile, const std::optional<QUrl>& address);
};

} // namespace Platform::Linux
