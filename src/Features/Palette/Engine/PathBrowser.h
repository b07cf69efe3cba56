#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Palette {

// A path typed into the palette ("/", "~", "~/Dev/pro"): the folder it names,
// the name prefix after its last slash, and the entries that match, with the
// text Tab puts into the query for each.
class PathBrowser {
public:
    static constexpr int entryLimit = 40;

    struct Parsed {
        QString folder;      // absolute
        QString prefix;      // possibly empty
        QString typedFolder; // the folder part as typed, for completions

        friend bool operator==(const Parsed&, const Parsed&) = default;
    };

    struct Entry {
        QString path;
        bool isDirectory = false;
        QString completion; // the typed folder, the name, and "/" for a folder

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Nothing unless the text begins with "/" or "~"; "~" followed by
    // anything but "/" names no path here.
    static std::optional<Parsed> parse(const QString& text, const QString& home);
    // At most 40, in the file manager's name order; hidden entries only when
    // the prefix begins with "."; an unreadable folder gives none. Reads the
    // disk: call it off the GUI thread.
    static QList<Entry> entries(const QString& text, const QString& home);
};

} // namespace Features::Palette
