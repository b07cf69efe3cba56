#include "Features/Palette/Engine/ActionMatcher.h"

#include "Features/Palette/Engine/ActionListIndex.h"
#include "Shell/Palette/WordBoundary.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Features::Palette {

namespace {

constexpr int requirementPenalty = 10000;
constexpr int demotionPenalty = 400;
constexpr int recencyLift = 5;
constexpr int scatteredTitleLimit = 80;
constexpr int wholeTextScore = 500;

std::u16string_view utf16View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

// Where a term is found in a text. A one-letter term is answered from the
// bits the text's entry keeps, without reading the text.
ActionMatcher::MatchKind matchIn(const ActionMatcher::Term& term, const Shell::ActionSearchText& entry,
                                 ActionMatcher::MatchKind worthless = ActionMatcher::MatchKind::none)
{
    if (!term.letterBit)
        return ActionMatcher::firstMatch(term.text, entry, worthless);
    if (entry.wholeWordBits & term.letterBit)
        return ActionMatcher::MatchKind::wholeWord;
    if (entry.wordStartBits & term.letterBit)
        return ActionMatcher::MatchKind::wordStart;
    return (entry.characterBits & term.letterBit) ? ActionMatcher::MatchKind::inside : ActionMatcher::MatchKind::none;
}

bool beginsWith(const ActionMatcher::Term& term, const Shell::ActionSearchText& entry)
{
    if (term.text.isEmpty())
        return true;
    if (entry.first != term.text.front())
        return false;
    return term.text.size() == 1 || utf16View(entry.text).starts_with(utf16View(term.text));
}

// The entry's score, or 0 when it cannot beat `toBeat`: the checks go from
// the best kind of match down and stop once none left could beat it.
int entryScore(const ActionMatcher::Term& term, const Shell::ActionSearchText& entry, bool isTitle, bool scattered,
               int toBeat)
{
    const int weight = isTitle ? 2 : 1;
    // Every way of matching needs each of the term's characters in the text.
    if (wholeTextScore * weight <= toBeat || (term.characterBits & ~entry.characterBits) != 0)
        return 0;
    if (entry.text == term.text)
        return wholeTextScore * weight;
    if (300 * weight <= toBeat)
        return 0;
    if (beginsWith(term, entry))
        return 300 * weight;
    if (260 * weight <= toBeat)
        return 0;
    // Kinds whose score could not beat `toBeat` need not be looked for.
    const ActionMatcher::MatchKind worthless = 200 * weight <= toBeat ? ActionMatcher::MatchKind::wordStart
                                               : 80 * weight <= toBeat ? ActionMatcher::MatchKind::inside
                                                                       : ActionMatcher::MatchKind::none;
    switch (matchIn(term, entry, worthless)) {
    case ActionMatcher::MatchKind::wholeWord:
        return 260 * weight;
    case ActionMatcher::MatchKind::wordStart:
        return 200 * weight;
    case ActionMatcher::MatchKind::inside:
        return 80 * weight;
    case ActionMatcher::MatchKind::none:
        break;
    }
    if (scattered && isTitle && 20 * weight > toBeat && term.characters >= 3 && term.characters <= 5
        && entry.characters <= scatteredTitleLimit && ActionMatcher::isSubsequence(term.text, entry.text))
        return 20 * weight;
    return 0;
}

// The term's score against a row's search texts (`texts` to `end`, then the
// group's, when there is one), or nothing when the term is found nowhere.
std::optional<int> termScore(const ActionMatcher::Term& term, const Shell::ActionSearchText* texts,
                             const Shell::ActionSearchText* end,
                             const Shell::ActionSearchText* group, bool scattered)
{
    int best = 0;
    for (const Shell::ActionSearchText* entry = texts; entry != end; ++entry)
        best = std::max(best, entryScore(term, *entry, entry->isTitle, scattered, best));
    constexpr int groupWordScore = 200;
    // The group only raises a score to 200 or 80, or decides a row found nowhere else.
    if (!group || best >= groupWordScore || (term.characterBits & ~group->characterBits) != 0)
        return best > 0 ? std::optional(best) : std::nullopt;
    if (beginsWith(term, *group)) // equal included
        return groupWordScore;
    switch (matchIn(term, *group)) {
    case ActionMatcher::MatchKind::wholeWord:
    case ActionMatcher::MatchKind::wordStart:
        return groupWordScore;
    case ActionMatcher::MatchKind::inside:
        return std::max(best, 80);
    case ActionMatcher::MatchKind::none:
        break;
    }
    return best > 0 ? std::optional(best) : std::nullopt;
}

// What a row adds to, or takes from, the sum of its terms' scores.
int rowAdjustment(int titleCharacters, bool demoted, bool hasRequirement)
{
    return std::max(0, (40 - titleCharacters) / 8) - (demoted ? demotionPenalty : 0)
           - (hasRequirement ? requirementPenalty : 0);
}

// A matched row as one integer: the score, highest first, above the row's
// place in id order, so that sorting the keys ascending gives the ranking.
quint64 rankingKey(int score, qsizetype idRank)
{
    const quint32 highestFirst = ~(quint32(score) ^ 0x80000000u);
    return (quint64(highestFirst) << 32) | quint64(idRank);
}

qsizetype idRankOf(quint64 key)
{
    return qsizetype(key & 0xffffffffu);
}

// What entryScore gives a one-letter term, read from the list's index; the
// best of a row's texts is kept, so no text needs to be skipped early.
int letterTextScore(const ActionMatcher::Term& term, const ActionListIndex::Text& text)
{
    if ((text.characterBits & term.letterBit) == 0)
        return 0;
    const int weight = text.isTitle ? 2 : 1;
    if (text.first == term.text.front())
        return (text.isOneUnit ? wholeTextScore : 300) * weight;
    if (text.wholeWordBits & term.letterBit)
        return 260 * weight;
    if (text.wordStartBits & term.letterBit)
        return 200 * weight;
    return 80 * weight;
}


// Row positions ordered by their rows' ids, as the id ranks are.
struct RowIDOrder {
    const QList<Shell::Action>& actions;
    bool operator()(qsizetype row, const QString& id) const { return actions.at(row).id() < id; }
    bool operator()(const QString& id, qsizetype row) const { return id < actions.at(row).id(); }
};

// Which rows were run before, found by looking each run id up in id order
// rather than by hashing the id of every row that matches.
std::vector<bool> runRows(const QList<Shell::Action>& actions, const ActionMatcher::Recency& recency,
                          const ActionMatcher::Order& byID)
{
    std::vector<bool> run(byID.size(), false);
    for (auto entry = recency.cbegin(); entry != recency.cend(); ++entry) {
        const auto [from, to] = std::equal_range(byID.cbegin(), byID.cend(), entry.key(), RowIDOrder{actions});
        for (auto row = from; row != to; ++row)
            run[size_t(*row)] = true;
    }
    return run;
}

} // namespace

QList<ActionMatcher::Term> ActionMatcher::terms(const QString& query)
{
    const QString form = Shell::Action::searchForm(query);
    QList<Term> result;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= form.size(); ++i) {
        const bool space = i == form.size() || form.at(i).isSpace();
        if (space && start >= 0) {
            const QString word = form.mid(start, i - start);
            result.append({word, Shell::Action::characterCount(word), Shell::Action::characterBits(word),
                           Shell::Action::letterBit(word)});
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return result;
}

QList<Shell::Action> ActionMatcher::rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency)
{
    const QList<Term> queryTerms = terms(query);
    if (queryTerms.isEmpty())
        return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/true));
    const Order ranks = idRanks(actions);
    return rankTerms(actions, queryTerms, recency, ranks, rowsInIDOrder(ranks), nullptr);
}

QList<Shell::Action> ActionMatcher::rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency,
                                         const ActionListIndex& index)
{
    const QList<Term> queryTerms = terms(query);
    if (queryTerms.isEmpty())
        return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/true));
    return rankTerms(actions, queryTerms, recency, index.idRanks, index.byID, &index);
}

ActionMatcher::Order ActionMatcher::idRanks(const QList<Shell::Action>& actions)
{
    Order byID(size_t(actions.size()));
    for (qsizetype i = 0; i < actions.size(); ++i)
        byID[size_t(i)] = i;
    std::stable_sort(byID.begin(), byID.end(),
                     [&actions](qsizetype a, qsizetype b) { return actions.at(a).id() < actions.at(b).id(); });
    Order ranks(byID.size());
    for (size_t place = 0; place < byID.size(); ++place)
        ranks[size_t(byID[place])] = qsizetype(place);
    return ranks;
}

ActionMatcher::Order ActionMatcher::rowsInIDOrder(const Order& idRanks)
{
    Order byID(idRanks.size());
    for (size_t i = 0; i < idRanks.size(); ++i)
        byID[size_t(idRanks[i])] = qsizetype(i);
    return byID;
}

// Equal scores fall back on the rows' places in id order: two integers, not
// two ids, are compared, packed into one key per row. A one-letter query,
// which can match every row, is scored from the list's index when there is
// one.
QList<Shell::Action> ActionMatcher::rankTerms(const QList<Shell::Action>& actions, const QList<Term>& queryTerms,
                                              const Recency& recency, const Order& idRanks, const Order& byID,
                                              const ActionListIndex* index)
{
    const std::vector<bool> run = recency.isEmpty() ? std::vector<bool>() : runRows(actions, recency, byID);
    const bool byLetter = index && queryTerms.size() == 1 && queryTerms.first().letterBit != 0;
    // A row lacking a character of the query cannot match; the index tells
    // without visiting the row.
    quint64 queryBits = 0;
    for (const Term& term : queryTerms)
        queryBits |= term.characterBits;
    std::vector<quint64> keys;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (index && (queryBits & ~index->rows[size_t(i)].characterBits) != 0)
            continue;
        int total = 0;
        if (byLetter) {
            const std::optional<int> value = letterScore(queryTerms.first(), *index, i);
            if (!value)
                continue;
            total = *value + index->rows[size_t(i)].scoreOffset;
        } else if (index) {
            const std::optional<int> value = indexedScore(queryTerms, *index, actions, i);
            if (!value)
                continue;
            total = *value + index->rows[size_t(i)].scoreOffset;
        } else {
            const Shell::Action& action = actions.at(i);
            const std::optional<int> value = score(action, queryTerms);
            if (!value)
                continue;
            total = *value + action.scoreOffset();
        }
        if (!run.empty() && run[size_t(i)])
            total += recencyLift;
        keys.push_back(rankingKey(total, idRanks[size_t(i)]));
    }
    std::sort(keys.begin(), keys.end());
    Order order;
    order.reserve(keys.size());
    for (quint64 key : keys)
        order.push_back(byID[size_t(idRankOf(key))]);
    return inOrder(actions, order);
}

std::optional<int> ActionMatcher::score(const Shell::Action& action, const QList<Term>& terms)
{
    const QList<Shell::ActionSearchText>& haystack = action.haystack();
    if (haystack.isEmpty())
        return std::nullopt;
    const Shell::ActionSearchText* group = action.groupHaystack() ? &*action.groupHaystack() : nullptr;
    int total = 0;
    for (const Term& term : terms) {
        if ((term.characterBits & ~action.characterBits()) != 0)
            return std::nullopt;
        const std::optional<int> value =
            termScore(term, haystack.constData(), haystack.constData() + haystack.size(), group,
                      action.matchesScatteredLetters());
        if (!value)
            return std::nullopt;
        total += *value;
    }
    const bool demoted = !action.demotedUnlessTyped().isEmpty() && !asksFor(action.demotedUnlessTyped(), terms);
    return total + rowAdjustment(haystack.first().characters, demoted, action.requirement().has_value());
}

// The same score from the list's index, whose search texts lie side by side:
// the row's own data is read only for the words that keep it low.
std::optional<int> ActionMatcher::indexedScore(const QList<Term>& terms, const ActionListIndex& index,
                                               const QList<Shell::Action>& actions, qsizetype row)
{
    const ActionListIndex::Row& summary = index.rows[size_t(row)];
    if (summary.textCount == 0)
        return std::nullopt;
    const Shell::ActionSearchText* texts = index.searchTexts.data() + summary.firstText;
    const Shell::ActionSearchText* group = summary.hasGroup ? texts + summary.textCount : nullptr;
    int total = 0;
    for (const Term& term : terms) {
        if ((term.characterBits & ~summary.characterBits) != 0)
            return std::nullopt;
        const std::optional<int> value =
            termScore(term, texts, texts + summary.textCount, group, summary.matchesScatteredLetters);
        if (!value)
            return std::nullopt;
        total += *value;
    }
    const bool demoted = summary.waitsForWords && !asksFor(actions.at(row).demotedUnlessTyped(), terms);
    return total + rowAdjustment(summary.titleCharacters, demoted, summary.hasRequirement);
}

std::optional<int> ActionMatcher::letterScore(const Term& term, const ActionListIndex& index, qsizetype row)
{
    const ActionListIndex::Row& summary = index.rows[size_t(row)];
    if (summary.textCount == 0 || (summary.characterBits & term.letterBit) == 0)
        return std::nullopt;
    const ActionListIndex::Text* text = index.texts.data() + summary.firstText;
    int best = 0;
    for (quint32 i = 0; i < summary.textCount; ++i)
        best = std::max(best, letterTextScore(term, text[i]));
    constexpr int groupWordScore = 200;
    if (summary.hasGroup && best < groupWordScore) {
        const ActionListIndex::Text& group = text[summary.textCount];
        if (group.characterBits & term.letterBit) {
            const bool atWordStart = group.first == term.text.front()
                || ((group.wholeWordBits | group.wordStartBits) & term.letterBit) != 0;
            best = atWordStart ? groupWordScore : std::max(best, 80);
        }
    }
    if (best == 0)
        return std::nullopt;
    const bool demoted = summary.waitsForWords && (summary.undemotingLetters & term.letterBit) == 0;
    return best + rowAdjustment(summary.titleCharacters, demoted, summary.hasRequirement);
}

ActionMatcher::MatchKind ActionMatcher::firstMatch(const QString& term, const QString& text)
{
    MatchKind kind = MatchKind::none;
    if (term.isEmpty())
        return text.isEmpty() ? MatchKind::wholeWord : MatchKind::wordStart;
    // A plain scan: the texts are short, and QString::indexOf's set-up for
    // each call costs more than the search itself.
    const std::u16string_view haystack = utf16View(text);
    const std::u16string_view needle = utf16View(term);
    for (size_t found = haystack.find(needle); found != std::u16string_view::npos;
         found = haystack.find(needle, found + 1)) {
        const auto at = qsizetype(found);
        if (!Shell::WordBoundary::beginsWord(text, at)) {
            if (kind == MatchKind::none)
                kind = MatchKind::inside;
            continue;
        }
        const qsizetype end = at + term.size();
        if (Shell::WordBoundary::endsWord(text, end))
            return MatchKind::wholeWord;
        kind = MatchKind::wordStart;
    }
    return kind;
}

ActionMatcher::MatchKind ActionMatcher::firstMatch(const QString& term, const Shell::ActionSearchText& entry,
                                                   MatchKind worthless)
{
    if (entry.wordStarts.isEmpty() || term.isEmpty()) {
        const MatchKind kind = firstMatch(term, entry.text);
        return kind > worthless ? kind : MatchKind::none;
    }
    const QString& text = entry.text;
    const QStringView needle(term);
    const qsizetype lastStart = text.size() - term.size();
    bool atWordStart = false;
    // Only the word starts with the term's first character.
    const auto [from, to] = std::equal_range(entry.wordStarts.cbegin(), entry.wordStarts.cend(), needle.front(),
                                             Shell::WordBoundary::StartOrder{text});
    for (auto place = from; place != to; ++place) {
        const qsizetype at = *place;
        if (at > lastStart)
            break;
        if (QStringView(text).sliced(at, needle.size()) != needle)
            continue;
        const qsizetype end = at + term.size();
        if (Shell::WordBoundary::endsWord(text, end))
            return MatchKind::wholeWord;
        atWordStart = true;
    }
    if (atWordStart || worthless >= MatchKind::inside)
        return atWordStart && worthless < MatchKind::wordStart ? MatchKind::wordStart : MatchKind::none;
    // Found at no word start, any occurrence is inside a word.
    return utf16View(text).find(utf16View(term)) != std::u16string_view::npos ? MatchKind::inside : MatchKind::none;
}

bool ActionMatcher::isSubsequence(const QString& term, const QString& text)
{
    qsizetype needed = 0;
    for (qsizetype i = 0; i < text.size() && needed < term.size(); ++i) {
        if (text.at(i) == term.at(needed))
            ++needed;
    }
    return needed == term.size();
}

bool ActionMatcher::asksFor(const QStringList& words, const QList<Term>& terms)
{
    for (const Term& term : terms) {
        for (const QString& word : words) {
            if (term.text == word || (term.characters >= 4 && word.startsWith(term.text)))
                return true;
        }
    }
    return false;
}

QList<Shell::Action> ActionMatcher::byRecency(const QList<Shell::Action>& actions, const Recency& recency)
{
    return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/false));
}

// Rows are large, so orders are worked out on positions and each row is
// copied once.
ActionMatcher::Order ActionMatcher::recencyOrder(const QList<Shell::Action>& actions, const Recency& recency,
                                                   bool listedOnly)
{
    std::vector<std::pair<double, qsizetype>> recent;
    std::vector<qsizetype> order;
    order.reserve(size_t(actions.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Shell::Action& action = actions.at(i);
        if (listedOnly && action.isSearchOnly())
            continue;
        const auto found = recency.constFind(action.id());
        if (found != recency.cend())
            recent.push_back({*found, i});
        else
            order.push_back(i);
    }
    std::stable_sort(recent.begin(), recent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<qsizetype> recentFirst;
    recentFirst.reserve(recent.size() + order.size());
    for (const auto& [time, index] : recent)
        recentFirst.push_back(index);
    recentFirst.insert(recentFirst.end(), order.cbegin(), order.cend());
    return recentFirst;
}

QList<Shell::Action> ActionMatcher::inOrder(const QList<Shell::Action>& actions, const Order& order)
{
    QList<Shell::Action> ordered;
    ordered.reserve(qsizetype(order.size()));
    for (qsizetype index : order)
        ordered.append(actions.at(index));
    return ordered;
}

} // namespace Features::Palette
