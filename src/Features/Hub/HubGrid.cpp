#include "Features/Hub/HubGrid.h"

#include "Base/Text/Graphemes.h"

#include <QRegularExpression>

#include <algorithm>

namespace Features::Hub {

namespace {

// Whole characters: "e" does not begin "é" written as e and a combining accent.
bool hubBeginsWith(const QString& text, const QString& term)
{
    return text.startsWith(term) && Base::Graphemes::first(text, int(Base::Graphemes::count(term))) == term;
}

QStringList hubWords(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetter() || c.isNumber()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

std::optional<int> hubKeywordScore(const QString& term, const QStringList& keywords)
{
    for (const QString& keyword : keywords) {
        const QString lowered = keyword.toLower();
        if (hubBeginsWith(lowered, term) || HubGrid::startsAWord(term, lowered))
            return 30;
        if (lowered.contains(term))
            return 15;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> HubGrid::score(const QString& term, const HubTile& tile)
{
    const QString title = tile.title.toLower();
    if (title == term)
        return 100;
    if (hubBeginsWith(title, term))
        return 80;
    if (startsAWord(term, title))
        return 60;
    if (title.contains(term))
        return 40;
    return hubKeywordScore(term, tile.keywords);
}

bool HubGrid::startsAWord(const QString& term, const QString& text)
{
    const QStringList words = hubWords(text);
    return std::any_of(words.begin(), words.end(), [&](const QString& word) { return hubBeginsWith(word, term); });
}

QList<HubTile> HubGrid::filter(const QList<HubTile>& tiles, const QString& query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList terms = query.toLower().split(blanks, Qt::SkipEmptyParts);
    if (terms.isEmpty())
        return tiles;
    struct Scored {
        int total;
        qsizetype position;
    };
    QList<Scored> kept;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        int total = 0;
        bool matches = true;
        for (const QString& term : terms) {
            const std::optional<int> points = score(term, tiles[i]);
            if (!points) {
                matches = false;
                break;
            }
            total += *points;
        }
        if (matches)
            kept.append({total, i});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Scored& a, const Scored& b) { return a.total > b.total; });
    QList<HubTile> result;
    result.reserve(kept.size());
    for (const Scored& scored : kept)
        result.append(tiles[scored.position]);
    return result;
}

int HubGrid::move(int index, Move move, int count)
{
    if (count < 1)
        return 0;
    const int last = count - 1;
    const int current = std::clamp(index, 0, last);
    switch (move) {
    case Move::left:
        return std::max(current - 1, 0);
    case Move::right:
        return std::min(current + 1, last);
    case Move::up:
        return current >= columns ? current - columns : current;
    case Move::down:
        if (current + columns < count)
            return current + columns;
        return current / columns < last / columns ? last : current;
    case Move::nextPage:
        if (current / pageSize + 1 >= pageCount(count))
            return current;
        return std::min(current + pageSize, last);
    case Move::previousPage:
        return current >= pageSize ? current - pageSize : current;
    }
    return current;
}

std::optional<int> HubGrid::numbered(int n, int page, int count)
{
    if (n < 1 || n > 9)
        return std::nullopt;
    const int index = pageSize * page + n - 1;
    if (index < 0 || index >= count)
        return std::nullopt;
    return index;
}

int HubGrid::pageCount(int count)
{
    return count <= 0 ? 0 : (count + pageSize - 1) / pageSize;
}

} // namespace Features::Hub
