#include "Features/Palette/Answers/EmojiIndex.h"

#include "Features/Palette/Answers/AnswerText.h"

#include <QStringList>

#include <unicode/uchar.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Features::Palette {

namespace {

struct EmojiRange {
    UChar32 from;
    UChar32 to;
};

constexpr EmojiRange emojiRanges[] = {
    {0x2190, 0x21FF}, {0x2300, 0x23FF}, {0x2460, 0x27BF}, {0x2900, 0x297F},
    {0x2B00, 0x2BFF}, {0x3030, 0x303D}, {0x3297, 0x3299}, {0x1F000, 0x1FAFF},
};

constexpr char16_t emojiPresentationSelector = 0xFE0F;

struct IndexedEmoji {
    EmojiIndex::Emoji emoji;
    QStringList nameWords;
};

struct EmojiCatalogue {
    QList<EmojiIndex::Emoji> entries;
    std::vector<IndexedEmoji> indexed;
};

bool isRegionalIndicatorLetter(UChar32 c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Symbols in these blocks have an emoji form behind the presentation selector.
bool takesEmojiPresentationSelector(UChar32 c)
{
    return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF);
}

std::optional<QString> emojiCharacterName(UChar32 c)
{
    char buffer[256];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(c, U_UNICODE_CHAR_NAME, buffer, sizeof buffer, &error);
    if (U_FAILURE(error) || length <= 0)
        return std::nullopt;
    return QString::fromLatin1(buffer, std::min<int32_t>(length, sizeof buffer)).toLower();
}

std::optional<EmojiIndex::Emoji> emojiEntryAt(UChar32 c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || !u_hasBinaryProperty(c, UCHAR_EMOJI)
        || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER) || isRegionalIndicatorLetter(c))
        return std::nullopt;
    const auto name = emojiCharacterName(c);
    if (!name)
        return std::nullopt;
    const char32_t point = char32_t(c);
    QString character = QString::fromUcs4(&point, 1);
    if (!u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION)) {
        if (!takesEmojiPresentationSelector(c))
            return std::nullopt; // a text-style symbol, such as an arrow
        character.append(QChar(emojiPresentationSelector));
    }
    return EmojiIndex::Emoji{character, *name};
}

EmojiCatalogue buildEmojiCatalogue()
{
    EmojiCatalogue emojiCatalogue;
    for (const EmojiRange& range : emojiRanges) {
        for (UChar32 c = range.from; c <= range.to; ++c) {
            if (auto emoji = emojiEntryAt(c)) {
                emojiCatalogue.entries.append(*emoji);
                emojiCatalogue.indexed.push_back({*emoji, emoji->name.split(QLatin1Char(' '), Qt::SkipEmptyParts)});
            }
        }
    }
    return emojiCatalogue;
}

const EmojiCatalogue& emojiCatalogue()
{
    static const EmojiCatalogue built = buildEmojiCatalogue();
    return built;
}

// 3 for each typed word equal to a name word, 1 for one that only begins a
// name word; nothing when a typed word matches no name word.
std::optional<int> emojiMatchPoints(const QStringList& typed, const QStringList& nameWords)
{
    int points = 0;
    for (const QString& word : typed) {
        int best = 0;
        for (const QString& nameWord : nameWords) {
            if (nameWord == word) {
                best = 3;
                break;
            }
            if (nameWord.startsWith(word))
                best = 1;
        }
        if (best == 0)
            return std::nullopt;
        points += best;
    }
    return points;
}

QStringList emojiSearchWords(const QString& text)
{
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (!space && start < 0)
            start = i;
        else if (space && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

} // namespace

const QList<EmojiIndex::Emoji>& EmojiIndex::all()
{
    return emojiCatalogue().entries;
}

std::optional<QString> EmojiIndex::query(const QString& text)
{
    QStringView trimmed = AnswerText::trimmedSpacesAndTabs(text);
    if (trimmed.startsWith(QLatin1Char(':'))) {
        const QStringView term = AnswerText::trimmedSpacesAndTabs(trimmed.mid(1));
        return AnswerText::isLongerThan(term, 1) ? std::optional(term.toString()) : std::nullopt;
    }
    if (trimmed.startsWith(QLatin1String("emoji "), Qt::CaseInsensitive)) {
        const QStringView term = AnswerText::trimmedSpacesAndTabs(trimmed.mid(6));
        return term.isEmpty() ? std::nullopt : std::optional(term.toString());
    }
    return std::nullopt;
}

QList<EmojiIndex::Emoji> EmojiIndex::search(const QString& term, int limit)
{
    const QStringList typed = emojiSearchWords(term.toLower());
    if (typed.isEmpty() || limit <= 0)
        return {};
    struct Scored {
        int score;
        const IndexedEmoji* entry;
    };
    std::vector<Scored> matches;
    for (const IndexedEmoji& entry : emojiCatalogue().indexed) {
        if (const auto points = emojiMatchPoints(typed, entry.nameWords))
            matches.push_back({100 * *points - int(entry.nameWords.size()), &entry});
    }
    const auto better = [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score > b.score : a.entry->emoji.name < b.entry->emoji.name;
    };
    const size_t kept = std::min(matches.size(), size_t(limit));
    std::partial_sort(matches.begin(), matches.begin() + std::ptrdiff_t(kept), matches.end(), better);
    QList<Emoji> result;
    result.reserve(qsizetype(kept));
    for (size_t i = 0; i < kept; ++i)
        result.append(matches[i].entry->emoji);
    return result;
}

} // namespace Features::Palette
