#include "Features/Snippets/SnippetPaletteSource.h"

#include "Shell/Palette/LeadingCharacters.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetService.h"
#include "Platform/Clipboard/Pasteboard.h"

#include <QRegularExpression>

namespace Features::Snippets {

SnippetPaletteSource::SnippetPaletteSource(SnippetService& service, Platform::Pasteboard& pasteboard)
    : m_service(service)
    , m_runs{
          [&service](const QString& templateText) { service.typeFilled(templateText); },
          [&pasteboard](const QString& text) {
              pasteboard.clear();
              pasteboard.writeText(text);
          },
      }
{
    m_changes = QObject::connect(&service, &SnippetService::snippetsChanged, [this] { m_builtTrusted.reset(); });
}

SnippetPaletteSource::~SnippetPaletteSource()
{
    QObject::disconnect(m_changes);
}

SnippetPaletteSource::Rows SnippetPaletteSource::rows(const Shell::PaletteOpening&)
{
    const bool trusted = m_service.isAccessibilityTrusted();
    if (m_builtTrusted == trusted)
        return m_rows;
    m_rows.clear();
    for (const Snippet& snippet : m_service.snippets()) {
        if (std::optional<Shell::Action> made = row(snippet, trusted, m_runs))
            m_rows.append(std::move(*made));
    }
    m_builtTrusted = trusted;
    return m_rows;
}

std::optional<Shell::Action> SnippetPaletteSource::row(const Snippet& snippet, bool isTrusted, const Runs& runs)
{
    if (!snippet.isEnabled || snippet.expansion.isEmpty())
        return std::nullopt;
    const QString expansion = snippet.expansion;
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("snippet.") + snippet.id.toString(QUuid::WithoutBraces).toUpper(),
        .title = Shell::LeadingCharacters::of(firstLine(expansion), titleCharacters),
        .symbol = QStringLiteral("text.append"),
        .group = QStringLiteral("Snippets"),
        .run = [type = runs.type, expansion] {
            if (type)
                type(expansion);
        },
        .subtitle = QStringLiteral("Snippet ") + snippet.trigger,
        // The trigger, then the start of the expansion: both are searched.
        .keywords = {snippet.trigger, Shell::LeadingCharacters::of(expansion, searchedCharacters)},
        .requirement = isTrusted ? std::nullopt : std::optional(QStringLiteral("Needs an X11 session")),
        .needsFrontmostApp = true,
        .isSearchOnly = true,
        .alternate = Shell::ActionAlternate{QStringLiteral("Copy"), QStringLiteral("arrow.right.circle"),
                                            [copy = runs.copy, expansion] {
                                                if (copy)
                                                    copy(expansion);
                                            }},
    });
}

QString SnippetPaletteSource::firstLine(const QString& expansion)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\n\\x{000B}\\x{000C}\\r\\x{0085}\\x{2028}\\x{2029}]"));
    const QStringList lines = expansion.split(lineBreaks, Qt::SkipEmptyParts);
    return lines.isEmpty() ? expansion : lines.first();
}

} // namespace Features::Snippets
