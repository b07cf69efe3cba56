#pragma once

#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Features::Palette {

struct Bookmark;

// The palette's bookmark rows, one per bookmark, found only by typing. Only
// an http or https address is ever opened, in its browser's desktop entry
// (or the default browser); a file address is shown in the file manager,
// never opened or run; any other address can only be copied.
class BookmarkRows {
public:
    // What the rows do outside the palette; each may be missing.
    struct Effects {
        // Starts a browser's desktop entry on the address, one argument.
        std::function<void(const QString& entryFile, const QUrl& address)> openIn = {};
        std::function<void(const QUrl& address)> openInDefaultBrowser = {};
        std::function<void(const QString& path)> reveal = {};
        // Replaces the clipboard by the plain text.
        std::function<void(const QString& text)> copy = {};
    };
    // The desktop entry of the browser's application; none when it is not
    // installed here.
    using EntryOf = std::function<std::optional<QString>(Core::BookmarkBrowser browser)>;

    static QList<Shell::Action> rows(const QList<Bookmark>& bookmarks, const EntryOf& entryOf, const Effects& effects);
    static Shell::Action row(const Bookmark& bookmark, const std::optional<QString>& entry, const Effects& effects);

    // The host, lower-cased and without a leading "www."; the whole address
    // when it has no host.
    static QString hostText(const QUrl& url);
    // "[label](address)", the label being the title or else the host text.
    static QString markdown(const Bookmark& bookmark);
    // Return: see the class comment.
    static void open(const Bookmark& bookmark, const std::optional<QString>& entry, const Effects& effects);
    static bool isWebAddress(const QUrl& url);
};

} // namespace Features::Palette
