#pragma once

#include <QString>

namespace Base {

// The application's own folder for its stores: "Tessary" under the user's
// data folder ($XDG_DATA_HOME, by default ~/.local/share). TESSARY_HOME
// replaces the data folder for tests and portable runs.
class ApplicationSupport {
public:
    // Created on every access, so a folder deleted while running comes back.
    // Every folder level created here is owner-only (0700).
    static QString directory();
    static QString subdirectory(const QString& name);
    // Errors (missing file, no right) are ignored.
    static void restrictPermissions(const QString& path, int permissions);
    // Creates each missing level owner-only from the start, so no other user
    // can look in between creation and a later chmod; levels that already
    // exist are left as they are.
    static void createPrivateFolder(const QString& folder);

    // The folder of the settings file: "Tessary" under $XDG_CONFIG_HOME (by
    // default ~/.config); with TESSARY_HOME set, under $TESSARY_HOME/config.
    // Created owner-only on access, like the data folder.
    static QString configurationDirectory();

    static constexpr int ownerReadWrite = 0600;
    static constexpr int ownerReadWriteExecute = 0700;

private:
    static QString dataRoot();
};

} // namespace Base
