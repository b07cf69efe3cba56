#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <QMetaObject>

#include <functional>
#include <optional>

namespace Platform {
class Pasteboard;
}

namespace Features::Snippets {

class SnippetService;
struct Snippet;

// The palette's snippet rows: one per switched-on snippet with something to
// expand to, found only by typing. Return types the expansion, filled, into
// the window the palette hands back; the alternate copies it as stored. The
// rows are kept until the snippets change or the input permission does.
class SnippetPaletteSource : public Shell::PaletteSource {
public:
    SnippetPaletteSource(SnippetService& service, Platform::Pasteboard& pasteboard);
    ~SnippetPaletteSource() override;

    Rows rows(const Shell::PaletteOpening& opening) override;

    // What a row does, apart from the row.
    struct Runs {
        std::function<void(const QString& templateText)> type = {};
        std::function<void(const QString& text)> copy = {};
    };
    // Nothing for a switched-off snippet or an empty expansion.
    static std::optional<Shell::Action> row(const Snippet& snippet, bool isTrusted, const Runs& runs);
    // The first non-empty line of the expansion, or the whole of it.
    static QString firstLine(const QString& expansion);

    static constexpr qsizetype titleCharacters = 120;
    static constexpr qsizetype searchedCharacters = 2000;

private:
    SnippetService& m_service;
    Runs m_runs;
    Rows m_rows;
    std::optional<bool> m_builtTrusted;
    QMetaObject::Connection m_changes;
};

} // namespace Features::Snippets
