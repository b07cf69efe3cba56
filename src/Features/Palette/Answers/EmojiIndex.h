#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Palette {

// Emoji found by name (":smil", "emoji red heart"). The catalogue is built
// once, on first use, from ICU's character properties and names over fixed
// ranges of code points: single code points only, no flags, keycaps, skin
// tones or joined sequences.
class EmojiIndex {
public:
    struct Emoji {
        QString character; // one code point, or one followed by U+FE0F
        QString name;      // the character name, lower-cased

        bool operator==(const Emoji&) const = default;
    };

    static constexpr int paletteLimit = 24;

    // Every entry in code-point order; built once, first callers wait for it.
    static const QList<Emoji>& all();
    // The search term when the text is an emoji query.
    static std::optional<QString> query(const QString& text);
    // At most `limit` entries whose name words match every typed word, best first.
    static QList<Emoji> search(const QString& term, int limit);
};

} // namespace Features::Palette
