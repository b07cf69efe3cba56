#include "Features/Palette/Engine/ActionMatcher.h"

#include "Features/Palette/Engine/ActionListIndex.h"
#include "Shell/Palette/WordBoundary.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <limits>
#include <string_view>
#include <vector>

namespace Features::Palette {

namespace {

constexpr int requirementPenalty = 10000;
constexpr int demotionPenalty = 400;
constexpr int recencyLift = 5;
constexpr int scatteredTitleLimit = 80;
constexpr int wholeTextScore = 500;

// Whether a term is long enough, and short enough, to match scattered letters.
bool scatters(const ActionMatcher::Term& term)
{
    return term.characters >= 3 && term.characters <= 5;
}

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

// A search text as the row keeps it.
struct EntryText {
    const Shell::ActionSearchText& entry;

    quint64 characterBits() const { return entry.characterBits; }
    bool isTitle() const { return entry.isTitle; }
    int characters() const { return entry.characters; }
    bool equals(const ActionMatcher::Term& term) const { return entry.text == term.text; }
    bool beginsWith(const ActionMatcher::Term& term) const { return Palette::beginsWith(term, entry); }
    ActionMatcher::MatchKind kind(const ActionMatcher::Term& term, ActionMatcher::MatchKind worthless) const
    {
        return matchIn(term, entry, worthless);
    }
    bool holdsScattered(const ActionMatcher::Term& term) const
    {
        return ActionMatcher::isSubsequence(term.text, entry.text);
    }
};

quint64 lowestBits(quint32 count)
{
    return count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1;
}

// Bit i set where units[i] is `unit`, for i below `size` (at most 63); reads
// whole blocks of 16 units, which the index's padding allows.
quint64 unitPlaces(const char16_t* units, quint32 size, char16_t unit)
{
    quint64 places = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(short(unit));
    for (quint32 block = 0; block * 16 < size; ++block) {
        const auto* at = reinterpret_cast<const __m128i*>(units + block * 16);
        const __m128i equal =
            _mm_packs_epi16(_mm_cmpeq_epi16(_mm_loadu_si128(at), wanted), _mm_cmpeq_epi16(_mm_loadu_si128(at + 1), wanted));
        places |= quint64(quint32(_mm_movemask_epi8(equal)) & 0xffffu) << (block * 16);
    }
#else
    for (quint32 i = 0; i < size; ++i)
        places |= quint64(units[i] == unit) << i;
#endif
    return places & lowestBits(size);
}

// Whether the term's characters are in the text in its order: each at its
// first place after the last one's.
bool spanHoldsScattered(const ActionListIndex::Span& span, const char16_t* units, const ActionMatcher::Term& term)
{
    quint64 allowed = ~quint64(0);
    for (const QChar wanted : term.text) {
        const quint64 places = unitPlaces(units, span.size, wanted.unicode()) & allowed;
        if (!places)
            return false;
        allowed = ~lowestBits(quint32(std::countr_zero(places)) + 1);
    }
    return true;
}

// A search text of the list's index short enough for its word places to be
// masks: every place the term is found at is worked out once, and each kind
// of match read from those places.
struct SpanText {
    const ActionListIndex::Span& span;
    const char16_t* units; // the text's first
    quint64 found;

    SpanText(const ActionListIndex::Span& text, const char16_t* allUnits, const ActionMatcher::Term& term)
        : span(text), units(allUnits + text.offset), found(placesOf(term))
    {
    }

    quint64 placesOf(const ActionMatcher::Term& term) const
    {
        const auto length = quint32(term.text.size());
        if (length == 0 || length > span.size || (term.characterBits & ~span.characterBits) != 0)
            return 0;
        const auto* wanted = reinterpret_cast<const char16_t*>(term.text.constData());
        quint64 places = unitPlaces(units, span.size, wanted[0]) & lowestBits(span.size - length + 1);
        if (length >= 2 && places)
            places &= unitPlaces(units, span.size, wanted[1]) >> 1;
        if (length > 2) {
            for (quint64 left = places; left; left &= left - 1) {
                const int at = std::countr_zero(left);
                if (!std::equal(wanted + 2, wanted + length, units + at + 2))
                    places &= ~(quint64(1) << at);
            }
        }
        return places;
    }

    quint64 characterBits() const { return span.characterBits; }
    bool isTitle() const { return span.isTitle; }
    int characters() const { return span.characters; }
    bool equals(const ActionMatcher::Term& term) const { return (found & 1) && term.text.size() == span.size; }
    bool beginsWith(const ActionMatcher::Term&) const { return found & 1; }
    ActionMatcher::MatchKind kind(const ActionMatcher::Term& term, ActionMatcher::MatchKind worthless) const
    {
        ActionMatcher::MatchKind kind = ActionMatcher::MatchKind::none;
        if (const quint64 starting = found & span.wordStarts)
            kind = ((starting << term.text.size()) & span.wordEnds) ? ActionMatcher::MatchKind::wholeWord
                                                                     : ActionMatcher::MatchKind::wordStart;
        else if (found)
            kind = ActionMatcher::MatchKind::inside;
        return kind > worthless ? kind : ActionMatcher::MatchKind::none;
    }
    bool holdsScattered(const ActionMatcher::Term& term) const { return spanHoldsScattered(span, units, term); }
};

// Whether a row the last query missed can match now: only through one of
// `terms` as scattered letters of its title.
bool titleHoldsScattered(const ActionListIndex& index, qsizetype row, const QList<ActionMatcher::Term>& terms)
{
    const ActionListIndex::Row& summary = index.rows[size_t(row)];
    if (!summary.matchesScatteredLetters || summary.textCount == 0)
        return false;
    const ActionListIndex::Span& title = index.spans[summary.firstText];
    if (title.characters > scatteredTitleLimit)
        return false;
    return std::any_of(terms.cbegin(), terms.cend(), [&](const ActionMatcher::Term& term) {
        if ((term.characterBits & ~title.characterBits) != 0)
            return false;
        return title.masked ? spanHoldsScattered(title, index.units.data() + title.offset, term)
                            : ActionMatcher::isSubsequence(term.text, index.searchTexts[summary.firstText].text);
    });
}

// The text's score, or 0 when it cannot beat `toBeat`: the checks go from
// the best kind of match down and stop once none left could beat it.
template <typename Text>
int entryScore(const ActionMatcher::Term& term, const Text& entry, bool scattered, int toBeat)
{
    const int weight = entry.isTitle() ? 2 : 1;
    // Every way of matching needs each of the term's characters in the text.
    if (wholeTextScore * weight <= toBeat || (term.characterBits & ~entry.characterBits()) != 0)
        return 0;
    if (entry.equals(term))
        return wholeTextScore * weight;
    if (300 * weight <= toBeat)
        return 0;
    if (entry.beginsWith(term))
        return 300 * weight;
    if (260 * weight <= toBeat)
        return 0;
    // Kinds whose score could not beat `toBeat` need not be looked for.
    const ActionMatcher::MatchKind worthless = 200 * weight <= toBeat ? ActionMatcher::MatchKind::wordStart
                                               : 80 * weight <= toBeat ? ActionMatcher::MatchKind::inside
                                                                       : ActionMatcher::MatchKind::none;
    switch (entry.kind(term, worthless)) {
    case ActionMatcher::MatchKind::wholeWord:
        return 260 * weight;
    case ActionMatcher::MatchKind::wordStart:
        return 200 * weight;
    case ActionMatcher::MatchKind::inside:
        return 80 * weight;
    case ActionMatcher::MatchKind::none:
        break;
    }
    if (scattered && entry.isTitle() && 20 * weight > toBeat && scatters(term)
        && entry.characters() <= scatteredTitleLimit && entry.holdsScattered(term))
        return 20 * weight;
    return 0;
}

constexpr int groupWordScore = 200;

// What the group adds to a term's best score among the row's own texts.
template <typename Text> int withGroup(const ActionMatcher::Term& term, const Text& group, int best)
{
    // The group only raises a score to 200 or 80, or decides a row found nowhere else.
    if (best >= groupWordScore || (term.characterBits & ~group.characterBits()) != 0)
        return best;
    if (group.beginsWith(term)) // equal included
        return groupWordScore;
    switch (group.kind(term, ActionMatcher::MatchKind::none)) {
    case ActionMatcher::MatchKind::wholeWord:
    case ActionMatcher::MatchKind::wordStart:
        return groupWordScore;
    case ActionMatcher::MatchKind::inside:
        return std::max(best, 80);
    case ActionMatcher::MatchKind::none:
        break;
    }
    return best;
}

// The term's score against a row's search texts (`texts` to `end`, then the
// group's, when there is one), or nothing when the term is found nowhere.
std::optional<int> termScore(const ActionMatcher::Term& term, const Shell::ActionSearchText* texts,
                             const Shell::ActionSearchText* end,
                             const Shell::ActionSearchText* group, bool scattered)
{
    int best = 0;
    for (const Shell::ActionSearchText* entry = texts; entry != end; ++entry)
        best = std::max(best, entryScore(term, EntryText{*entry}, scattered, best));
    if (group)
        best = withGroup(term, EntryText{*group}, best);
    return best > 0 ? std::optional(best) : std::nullopt;
}

// The same from the list's index: texts with masks are read from there.
std::optional<int> indexedTermScore(const ActionMatcher::Term& term, const ActionListIndex& index,
                                    const ActionListIndex::Row& row)
{
    const char16_t* units = index.units.data();
    int best = 0;
    const quint32 end = row.firstText + row.textCount;
    for (quint32 at = row.firstText; at != end; ++at) {
        const ActionListIndex::Span& span = index.spans[at];
        best = std::max(best, span.masked
                                  ? entryScore(term, SpanText(span, units, term), row.matchesScatteredLetters, best)
                                  : entryScore(term, EntryText{index.searchTexts[at]}, row.matchesScatteredLetters,
                                               best));
    }
    if (row.hasGroup) {
        const ActionListIndex::Span& span = index.spans[end];
        best = span.masked ? withGroup(term, SpanText(span, units, term), best)
                           : withGroup(term, EntryText{index.searchTexts[end]}, best);
    }
    return best > 0 ? std::optional(best) : std::nullopt;
}

// What a row adds to, or takes from, the sum of its terms' scores.
int rowAdjustment(int titleCharacters, bool demoted, bool cannotRun)
{
    return std::max(0, (40 - titleCharacters) / 8) - (demoted ? demotionPenalty : 0)
           - (cannotRun ? requirementPenalty : 0);
}

// Matched rows, given in id order with their scores, highest score first;
// equal scores keep id order. Scores lie close together, so one counting
// pass over their range sorts them.
ActionMatcher::Order highestScoreFirst(const std::vector<std::pair<int, qsizetype>>& scored)
{
    ActionMatcher::Order order(scored.size());
    if (scored.empty())
        return order;
    const auto [lowest, highest] = std::minmax_element(
        scored.cbegin(), scored.cend(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const qint64 range = qint64(highest->first) - qint64(lowest->first);
    if (range >= qint64(1) << 16) {
        std::vector<std::pair<int, qsizetype>> sorted = scored;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < sorted.size(); ++i)
            order[i] = sorted[i].second;
        return order;
    }
    const int top = highest->first;
    std::vector<quint32> starts(size_t(range) + 2, 0);
    for (const auto& [score, row] : scored)
        ++starts[size_t(top - score) + 1];
    for (size_t bucket = 1; bucket < starts.size(); ++bucket)
        starts[bucket] += starts[bucket - 1];
    for (const auto& [score, row] : scored)
        order[starts[size_t(top - score)]++] = row;
    return order;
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
    return rankTerms(actions, queryTerms, recency, ranks, rowsInIDOrder(ranks), nullptr, nullptr, {}, nullptr);
}

QList<Shell::Action> ActionMatcher::rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency,
                                         const ActionListIndex& index)
{
    const QList<Term> queryTerms = terms(query);
    if (queryTerms.isEmpty())
        return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/true));
    return rankTerms(actions, queryTerms, recency, index.idRanks, index.byID, &index, nullptr, {}, nullptr);
}

QList<Shell::Action> ActionMatcher::rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency,
                                         const ActionListIndex& index, Matched& matched)
{
    QList<Term> queryTerms = terms(query);
    if (queryTerms.isEmpty()) {
        matched = {};
        return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/true));
    }
    const Narrowing bound =
        matched.listSize == actions.size() ? narrowing(matched.terms, queryTerms) : Narrowing{};
    Order rows;
    QList<Shell::Action> ranked =
        rankTerms(actions, queryTerms, recency, index.idRanks, index.byID, &index,
                  bound.amongBefore ? &matched.rows : nullptr, bound.scatteredInTitle, &rows);
    matched = {std::move(queryTerms), std::move(rows), actions.size()};
    return ranked;
}

ActionMatcher::Order ActionMatcher::idRanks(const QList<Shell::Action>& actions)
{
    Order byID(size_t(actions.size()));
    for (qsizetype i = 0; i < actions.size(); ++i)
        byID[size_t(i)] = i;
    // Rows that share an id (one app's two windows, a source's rows read from
    // a table in no fixed order) are then ordered by what they show, so
    // equal scores list alike at every opening, whatever order they came in.
    std::stable_sort(byID.begin(), byID.end(), [&actions](qsizetype a, qsizetype b) {
        const Shell::Action& left = actions.at(a);
        const Shell::Action& right = actions.at(b);
        if (left.id() != right.id())
            return left.id() < right.id();
        if (left.title() != right.title())
            return left.title() < right.title();
        return left.subtitle().value_or(QString()) < right.subtitle().value_or(QString());
    });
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

// Rows are scored in their order, which reads the index front to back, and
// their scores gathered in id order, so that equal scores keep it. A
// one-letter query, which can match every row, is scored from the list's
// index when there is one. With `among` (rows ascending, only with the
// index), only those rows are scored, and of the others those with one of
// `scatteredOutside` in their title.
QList<Shell::Action> ActionMatcher::rankTerms(const QList<Shell::Action>& actions, const QList<Term>& queryTerms,
                                              const Recency& recency, const Order& idRanks, const Order& byID,
                                              const ActionListIndex* index, const Order* among,
                                              const QList<Term>& scatteredOutside, Order* matchedRows)
{
    const std::vector<bool> run = recency.isEmpty() ? std::vector<bool>() : runRows(actions, recency, byID);
    const bool byLetter = index && queryTerms.size() == 1 && queryTerms.first().letterBit != 0;
    // A row lacking a character of the query cannot match; the index tells
    // without visiting the row.
    quint64 queryBits = 0;
    for (const Term& term : queryTerms)
        queryBits |= term.characterBits;
    constexpr int unmatched = std::numeric_limits<int>::min();
    std::vector<int> scoreByIDRank(byID.size(), unmatched);
    Order matched;
    matched.reserve(among ? among->size() : byID.size());
    const auto scoreRow = [&](qsizetype i) {
        const bool ranksItself = index ? index->rows[size_t(i)].ranksItself : bool(actions.at(i).ranking());
        if (index && !ranksItself && (queryBits & ~index->rows[size_t(i)].characterBits) != 0)
            return;
        int total = 0;
        if (ranksItself) {
            const std::optional<int> value = ownScore(actions.at(i), queryTerms);
            if (!value)
                return;
            total = *value + actions.at(i).scoreOffset();
        } else if (byLetter) {
            const std::optional<int> value = letterScore(queryTerms.first(), *index, i);
            if (!value)
                return;
            total = *value + index->rows[size_t(i)].scoreOffset;
        } else if (index) {
            const std::optional<int> value = indexedScore(queryTerms, *index, i);
            if (!value)
                return;
            total = *value + index->rows[size_t(i)].scoreOffset;
        } else {
            const Shell::Action& action = actions.at(i);
            const std::optional<int> value = score(action, queryTerms);
            if (!value)
                return;
            total = *value + action.scoreOffset();
        }
        if (!run.empty() && run[size_t(i)])
            total += recencyLift;
        scoreByIDRank[size_t(idRanks[size_t(i)])] = total;
        matched.push_back(i);
    };
    if (among && scatteredOutside.isEmpty()) {
        for (const qsizetype i : *among) {
            if (!index->rows[size_t(i)].ranksItself)
                scoreRow(i);
        }
        // Their own rule may find a row a shorter query missed.
        for (const qsizetype i : index->selfRanked)
            scoreRow(i);
    } else if (among) {
        auto next = among->cbegin();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (next != among->cend() && *next == i) {
                ++next;
                scoreRow(i);
            } else if (index->rows[size_t(i)].ranksItself
                       || ((queryBits & ~index->rows[size_t(i)].characterBits) == 0
                           && titleHoldsScattered(*index, i, scatteredOutside))) {
                scoreRow(i);
            }
        }
    } else {
        for (qsizetype i = 0; i < actions.size(); ++i)
            scoreRow(i);
    }
    std::vector<std::pair<int, qsizetype>> scored;
    scored.reserve(matched.size());
    for (size_t rank = 0; rank < scoreByIDRank.size(); ++rank) {
        if (scoreByIDRank[rank] != unmatched)
            scored.push_back({scoreByIDRank[rank], byID[rank]});
    }
    if (matchedRows)
        *matchedRows = std::move(matched);
    return inOrder(actions, highestScoreFirst(scored));
}

ActionMatcher::Narrowing ActionMatcher::narrowing(const QList<Term>& before, const QList<Term>& now)
{
    if (before.isEmpty() || now.size() < before.size())
        return {};
    Narrowing result{.amongBefore = true, .scatteredInTitle = {}};
    for (qsizetype i = 0; i < before.size(); ++i) {
        const Term& shorter = before.at(i);
        const Term& longer = now.at(i);
        if (!longer.text.startsWith(shorter.text))
            return {};
        // Scattered letters of the longer term hold the shorter one's too,
        // but count only where the shorter term is long enough for them: a
        // row the shorter missed can still have the longer's in its title.
        if (longer.text.size() != shorter.text.size() && scatters(longer) && !scatters(shorter))
            result.scatteredInTitle.append(longer);
    }
    return result;
}

std::optional<int> ActionMatcher::score(const Shell::Action& action, const QList<Term>& terms)
{
    const QList<Shell::ActionSearchText>& haystack = action.haystack();
    if (haystack.isEmpty())
        return std::nullopt;
    if (action.ranking())
        return ownScore(action, terms);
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
    return total + rowAdjustment(haystack.first().characters, demoted, action.cannotRun());
}

std::optional<int> ActionMatcher::ownScore(const Shell::Action& action, const QList<Term>& terms)
{
    QStringList words;
    for (const Term& term : terms)
        words.append(term.text);
    const std::optional<int> ranked = action.ranking()(words);
    if (!ranked)
        return std::nullopt;
    // The owner's rule alone orders its rows: no lift for a short title.
    const bool demoted = !action.demotedUnlessTyped().isEmpty() && !asksFor(action.demotedUnlessTyped(), terms);
    return *ranked - (demoted ? demotionPenalty : 0) - (action.cannotRun() ? requirementPenalty : 0);
}

// The same score from the list's index, whose search texts lie side by side:
// the row's own data is read only for the words that keep it low.
std::optional<int> ActionMatcher::indexedScore(const QList<Term>& terms, const ActionListIndex& index, qsizetype row)
{
    const ActionListIndex::Row& summary = index.rows[size_t(row)];
    if (summary.textCount == 0)
        return std::nullopt;
    int total = 0;
    for (const Term& term : terms) {
        if ((term.characterBits & ~summary.characterBits) != 0)
            return std::nullopt;
        const std::optional<int> value = indexedTermScore(term, index, summary);
        if (!value)
            return std::nullopt;
        total += *value;
    }
    const bool demoted = summary.waitsForWords && !asksFor(index.undemotingWords[size_t(row)], terms);
    return total + rowAdjustment(summary.titleCharacters, demoted, summary.cannotRun);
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
    return best + rowAdjustment(summary.titleCharacters, demoted, summary.cannotRun);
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
