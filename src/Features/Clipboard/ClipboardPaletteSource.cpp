#include "Features/Clipboard/ClipboardPaletteSource.h"

#include "Features/Clipboard/ClipboardEntryUse.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/Paster.h"
#include "Shell/Palette/LeadingCharacters.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Clipboard {

namespace {

QString historySymbol(Core::Payload::Kind kind)
{
    switch (kind) {
    case Core::Payload::Kind::text: return QStringLiteral("doc.on.clipboard");
    case Core::Payload::Kind::image: return QStringLiteral("photo");
    case Core::Payload::Kind::files: return QStringLiteral("doc.on.doc");
    }
    return {};
}

std::optional<QUrl> firstFileOf(const ClipboardEntry& entry)
{
    const QList<Core::PayloadFile>* files = entry.payload.filesValue();
    if (!files || files->isEmpty())
        return std::nullopt;
    return QUrl::fromLocalFile(files->first().path);
}

// The parts of an entry its row shows; its dates only order the list.
bool showsAlike(const ClipboardEntry& a, const ClipboardEntry& b)
{
    return a.payload == b.payload && a.isPinned == b.isPinned && a.sourceAppName == b.sourceAppName;
}

} // namespace

ClipboardPaletteSource::ClipboardPaletteSource(ClipboardHistoryService& history, Paster& paster,
                                               Platform::FrontmostApplication& frontmost)
    : m_history(history)
    , m_paster(paster)
    , m_frontmost(frontmost)
{
    m_changes = QObject::connect(&history, &ClipboardHistoryService::entriesChanged, [this] { m_stale = true; });
}

ClipboardPaletteSource::~ClipboardPaletteSource()
{
    QObject::disconnect(m_changes);
}

void ClipboardPaletteSource::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
    m_built.clear();
    m_stale = true;
}

ClipboardPaletteSource::Rows ClipboardPaletteSource::rows(const Shell::PaletteOpening&)
{
    if (m_hooks.sectionShown && !m_hooks.sectionShown())
        return {};
    if (m_stale) {
        rebuild();
    } else {
        const QList<ClipboardEntry>& entries = m_history.entries();
        for (qsizetype index : std::as_const(m_fileRows))
            m_rows[index] = row(entries.at(index));
    }
    return m_rows;
}

void ClipboardPaletteSource::rebuild()
{
    QHash<QUuid, Built> built;
    m_rows.clear();
    m_fileRows.clear();
    const QList<ClipboardEntry>& entries = m_history.entries();
    m_rows.reserve(entries.size());
    for (const ClipboardEntry& entry : entries) {
        const bool holdsFiles = entry.payload.kind() == Core::Payload::Kind::files;
        if (holdsFiles)
            m_fileRows.append(m_rows.size());
        const auto kept = m_built.constFind(entry.id);
        if (!holdsFiles && kept != m_built.cend() && showsAlike(kept->entry, entry)) {
            m_rows.append(kept->row);
            built.insert(entry.id, *kept);
            continue;
        }
        Shell::Action made = row(entry);
        m_rows.append(made);
        if (!holdsFiles)
            built.insert(entry.id, Built{entry, std::move(made)});
    }
    m_built = std::move(built);
    m_stale = false;
}

Shell::Action ClipboardPaletteSource::row(const ClipboardEntry& entry)
{
    QString subtitle = entry.isPinned ? QStringLiteral("Pinned, ") : QString();
    subtitle += entry.sizeDescription();
    if (entry.sourceAppName)
        subtitle += QStringLiteral(" from ") + *entry.sourceAppName;
    std::optional<QString> text;
    if (const QString* held = entry.payload.textValue())
        text = *held;
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("clipboard.entry.") + entry.id.toString(QUuid::WithoutBraces).toUpper(),
        .title = Shell::LeadingCharacters::of(entry.preview(), titleCharacters),
        .symbol = historySymbol(entry.payload.kind()),
        .group = QStringLiteral("Clipboard history"),
        .run = [this, entry] { paste(entry); },
        .subtitle = subtitle,
        // No keywords of its own: the one entry more is what the entry holds.
        .keywords = {Shell::LeadingCharacters::of(entry.searchText(), searchedCharacters)},
        .needsFrontmostApp = true,
        .isSearchOnly = true,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::clipboardEntry,
        .alternate = Shell::ActionAlternate{QStringLiteral("Copy Without Pasting"), QStringLiteral("arrow.right.circle"),
                                            [this, entry] { copyWithoutPasting(entry); }},
        .matchesScatteredLetters = false,
        .more = entryVerbs(entry),
        .largeText = text,
        .previewURL = firstFileOf(entry),
    });
}

QList<Shell::ActionAlternate> ClipboardPaletteSource::entryVerbs(const ClipboardEntry& entry) const
{
    switch (entry.payload.kind()) {
    case Core::Payload::Kind::text: {
        const QString text = *entry.payload.textValue();
        return {
            {QStringLiteral("Large Type"), QStringLiteral("textformat.size"),
             [show = m_hooks.showLargeType, text] {
                 if (show)
                     show(text);
             }},
            {QStringLiteral("Save as Snippet\u2026"), QStringLiteral("text.badge.plus"),
             [save = m_hooks.saveAsSnippet, text] {
                 if (save)
                     save(text);
             }},
        };
    }
    case Core::Payload::Kind::image:
        return {};
    case Core::Payload::Kind::files: {
        const std::optional<QUrl> first = firstFileOf(entry);
        if (!first || !m_hooks.fileVerbs)
            return {};
        return m_hooks.fileVerbs(*first);
    }
    }
    return {};
}

bool ClipboardPaletteSource::putBack(const ClipboardEntry& entry)
{
    return ClipboardEntryUse::putBack(m_history, m_paster, entry);
}

void ClipboardPaletteSource::paste(const ClipboardEntry& entry)
{
    const std::optional<Platform::FrontmostApplication::Window> target = m_frontmost.activeWindow();
    if (!putBack(entry))
        return;
    m_paster.pasteWhateverIsOnThePasteboard(target);
    m_history.touch(entry.id);
}

void ClipboardPaletteSource::copyWithoutPasting(const ClipboardEntry& entry)
{
    if (putBack(entry))
        m_history.touch(entry.id);
}

} // namespace Features::Clipboard
