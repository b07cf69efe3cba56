#include "Features/Clipboard/PlainPasteRow.h"

#include "Shell/Palette/PaletteGroup.h"

namespace Features::Clipboard {

Shell::Action PlainPasteRow::row(std::function<void()> paste, bool mayPost)
{
    return Shell::Action({
        .id = QStringLiteral("clipboard.pastePlain"),
        .title = QStringLiteral("Paste as plain text"),
        .symbol = QStringLiteral("doc.plaintext"),
        .group = QString::fromLatin1(Shell::PaletteGroup::tools),
        .run = std::move(paste),
        .subtitle = QStringLiteral("What is on the clipboard, without its formatting"),
        .keywords = {"paste", "plain", "unformatted", "match style", "strip formatting"},
        .requirement = mayPost ? std::nullopt : std::optional(QStringLiteral("Needs an X11 session")),
        .needsFrontmostApp = true,
    });
}

} // namespace Features::Clipboard
