#pragma once

#include <QIcon>
#include <QString>

#include <optional>

namespace UI {

class HUD;

// Opening files that the pages list. Open hands a data file to its default
// application; a program, script, shared library or launcher is never opened
// from a page, since its default handler would run it.
class FileActions {
public:
    // The sentence that says why the file is not opened, or nothing when it may be.
    static std::optional<QString> openRefusal(const QString& path);
    // Opens the file, or says on the HUD why not and points to Reveal.
    static bool open(const QString& path, HUD& hud);
    // The icon theme's icon for the file's type, as the file manager shows it.
    static QIcon icon(const QString& path);
};

} // namespace UI
