#pragma once

#include "Core/Settings/Records/WebSearch.h"
#include "Features/Palette/Rows/RowClipboard.h"
#include "Shell/Palette/PaletteSource.h"
#include "Shell/Services/TextRewrites.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace Features::Palette {

class FileVerbs;

// The rows of the act-on-selection shortcut: every text tool for a selected
// text or link, every file verb for selected files as rows of their own, and
// one or two rows saying why nothing could be read. Everything a row shows
// is computed when the rows are made; nothing runs until a row is chosen.
class SelectionRows : public Shell::PaletteSource {
public:
    // A clipboard rewrite: its id and title, and the new text or nothing.
    // The rewrites of one text run side by side on the shared pool, so
    // `apply` must be safe to call from any thread.
    using Transform = Shell::TextRewrites::Rewrite;
    struct Collaborators {
        const FileVerbs& fileVerbs;
        RowClipboard clipboard;
        // The searches in stored order and the default one's id.
        std::function<QList<Core::WebSearch>()> webSearches;
        std::function<QString()> defaultSearchID;
        std::function<std::optional<QString>(const QString& word)> definition;
        std::function<std::optional<QStringList>(const QString& word)> corrections;
        // An http or https link; and an address for the program registered for its scheme.
        std::function<void(const QUrl&)> openLink;
        std::function<bool(const QString&)> openAddress;
        std::function<void(const QString&)> largeType;
        std::function<void(const QString&)> saveAsSnippet;
        // The link without its tracking parameters; nothing when none are
        // there. And the rewrites in their order, read once per selection.
        std::function<std::optional<QString>(const QString&)> cleanLink;
        std::function<QList<Transform>()> transforms;
        std::function<void()> offerAccessibility;
        std::function<void()> openPermissions;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
        std::function<QTimeZone()> timeZone = [] { return QTimeZone::systemTimeZone(); };
        std::function<QLocale()> locale = [] { return QLocale::system(); };
    };

    explicit SelectionRows(Collaborators collaborators);

    Rows selectionRows(const Shell::SelectionOutcome& outcome, const std::optional<QString>& appName) override;

    Rows textRows(const Shell::SelectionTarget& target) const;
    Rows fileRows(const QStringList& paths) const;

    // The row, beside the hub's, that opens the palette on the selection.
    static Shell::Action actRow(std::function<void()> act);

    // Passes the dictionary gate: 1 to 40 letters, hyphens and apostrophes.
    static bool isWord(const QString& text);
    // Non-empty lines joined by one space.
    static QString joinedLines(const QString& text);
    // The title's letters and digits, lower-cased: "Open With…" is "openwith".
    static QString slug(const QString& title);

private:
    struct Computed;
    // The searches with the default one first.
    struct Searches {
        QList<Core::WebSearch> ordered;
        QString defaultID;
    };

    Searches searches() const;
    // The search addresses, the developer tool reading, the digests and the
    // rewrites of the text, each on a thread of the shared pool while the
    // others run.
    Computed computed(const QString& text, const Searches& searches) const;
    void addLinkRows(Rows& rows, const Shell::SelectionTarget& target) const;
    void addWebRows(Rows& rows, const Searches& searches, const Computed& computed) const;
    void addWordRows(Rows& rows, const QString& text) const;
    void addDeveloperRows(Rows& rows, const Computed& computed) const;
    void addTransformRows(Rows& rows, const Computed& computed) const;
    Rows noticeRows(const Shell::SelectionOutcome& outcome, const std::optional<QString>& appName) const;

    Collaborators m_collaborators;
};

} // namespace Features::Palette
