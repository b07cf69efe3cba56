#include "Features/Palette/Rows/Typed/EmojiHintSource.h"

#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"

namespace Features::Palette {

std::optional<Shell::PaletteSource::Rows> EmojiHintSource::answer(const QString& query)
{
    const QString words = Shell::TypedAnswer::normalisedWords(query);
    if (words != u"emoji" && words != u"emojis" && words != u"emoji picker")
        return std::nullopt;
    return Rows{row()};
}

Shell::Action EmojiHintSource::row()
{
    return Shell::Action({
        .id = QStringLiteral("emoji.hint"),
        .title = QStringLiteral("Type a colon and a name, for example :rocket"),
        .symbol = QStringLiteral("face.smiling"),
        .group = QStringLiteral("Emoji"),
        .run = [] {},
        .subtitle = QStringLiteral("Or \u201Cemoji\u201D and a word: emoji heart"),
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
        .fillsQuery = QStringLiteral(":"),
    });
}

} // namespace Features::Palette
