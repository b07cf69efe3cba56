#pragma once

#include "Features/Clipboard/ClipboardEntry.h"
#include "Shell/Palette/PaletteSource.h"

#include <QHash>
#include <QMetaObject>
#include <QUuid>

#include <functional>

namespace Platform {
class FrontmostApplication;
}

namespace Features::Clipboard {

class ClipboardHistoryService;
class Paster;

// The palette's clipboard-history rows: one per entry, pinned first, found
// only by typing. Return pastes the entry into the window the palette hands
// back; the alternate only copies it. Either way the monitor is told the copy
// is ours, so it makes no new entry, and the entry moves up. None while the
// panel's clipboard section is switched off. Rows are kept until the history
// changes; a files entry's row is made again at every opening, since its
// subtitle counts the files gone.
class ClipboardPaletteSource : public Shell::PaletteSource {
public:
    // What the rows reach outside the feature; each may be missing.
    struct Hooks {
        // Whether the panel's clipboard section is switched on; missing: on.
        std::function<bool()> sectionShown = {};
        // The Command-K verbs of a file.
        std::function<QList<Shell::ActionAlternate>(const QUrl& file)> fileVerbs = {};
        std::function<void(const QString& text)> showLargeType = {};
        std::function<void(const QString& text)> saveAsSnippet = {};
    };

    ClipboardPaletteSource(ClipboardHistoryService& history, Paster& paster, Platform::FrontmostApplication& frontmost);
    ~ClipboardPaletteSource() override;

    void setHooks(Hooks hooks);

    Rows rows(const Shell::PaletteOpening& opening) override;

    Shell::Action row(const ClipboardEntry& entry);
    // An entry's own Ctrl+K verbs (the palette's verbs hook is another thing).
    QList<Shell::ActionAlternate> entryVerbs(const ClipboardEntry& entry) const;

    // Return: put back, paste into the window in front, and move up.
    void paste(const ClipboardEntry& entry);
    // The alternate: put back and move up, without pasting.
    void copyWithoutPasting(const ClipboardEntry& entry);

    static constexpr qsizetype titleCharacters = 120;
    static constexpr qsizetype searchedCharacters = 2000;

private:
    struct Built {
        ClipboardEntry entry;
        Shell::Action row;
    };
    void rebuild();
    bool putBack(const ClipboardEntry& entry);

    ClipboardHistoryService& m_history;
    Paster& m_paster;
    Platform::FrontmostApplication& m_frontmost;
    Hooks m_hooks;
    bool m_stale = true;
    Rows m_rows;
    // Rows whose entries hold files, by position in `m_rows`.
    QList<qsizetype> m_fileRows;
    QHash<QUuid, Built> m_built;
    QMetaObject::Connection m_changes;
};

} // namespace Features::Clipboard
