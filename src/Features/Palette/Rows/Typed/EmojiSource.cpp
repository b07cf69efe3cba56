#include "Features/Palette/Rows/Typed/EmojiSource.h"

#include "Base/Text/KeyNames.h"
#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"

namespace Features::Palette {

EmojiSource::EmojiSource(Platform::Pasteboard& pasteboard, IsTrusted isTrusted, Type type)
    : m_pasteboard(pasteboard)
    , m_isTrusted(std::move(isTrusted))
    , m_type(std::move(type))
{
}

std::optional<Shell::PaletteSource::Rows> EmojiSource::answer(const QString& query)
{
    const std::optional<QString> term = EmojiIndex::query(query);
    if (!term)
        return std::nullopt;
    // Asked once per query, not once per row.
    const bool types = m_type && m_isTrusted && m_isTrusted();
    const QList<EmojiIndex::Emoji> found = EmojiIndex::search(*term, EmojiIndex::paletteLimit);
    Rows rows;
    rows.reserve(found.size());
    for (qsizetype index = 0; index < found.size(); ++index)
        rows.append(row(found.at(index), int(index), m_pasteboard, types ? m_type : Type()));
    return rows;
}

Shell::Action EmojiSource::row(const EmojiIndex::Emoji& emoji, int index, Platform::Pasteboard& pasteboard, const Type& type)
{
    const QString& character = emoji.character;
    std::function<void()> copy = Shell::TypedAnswer::copying(pasteboard, character);
    return Shell::Action({.id = QStringLiteral("emoji.") + emoji.name,
                          .title = character + QStringLiteral("   ") + emoji.name,
                          .symbol = QStringLiteral("face.smiling"),
                          .group = QStringLiteral("Emoji"),
                          .run = type ? std::function<void()>([type, character] { type(character); }) : copy,
                          .subtitle = type ? QStringLiteral("Return types it, ") + Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")) + QStringLiteral(" copies")
                                           : QStringLiteral("Return copies it"),
                          .needsFrontmostApp = bool(type),
                          .remembers = false,
                          .scoreOffset = Shell::PaletteWeights::answerRow(index),
                          .alternate = Shell::ActionAlternate{QStringLiteral("Copy"), QStringLiteral("arrow.right.circle"),
                                                              copy}});
}

} // namespace Features::Palette
