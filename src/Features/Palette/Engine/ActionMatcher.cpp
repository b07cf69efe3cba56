#include "Features/Palette/Engine/ActionMatcher.h"

#include "Features/Palette/Engine/WordBoundary.h"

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
ActionMatcher::MatchKind matchIn(const ActionMatcher::Term& term, const ActionSearchText& entry,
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

bool beginsWith(const ActionMatcher::Term& term, const ActionSearchText& entry)
{
    return utf16View(entry.text).starts_with(utf16View(term.text));
}

// The entry's score, or 0 when it cannot beat `toBeat`: the checks go from
// the best kind of match down and stop once none left could beat it.
int entryScore(const ActionMatcher::Term& term, const ActionSearchText& entry, bool isTitle, bool scattered,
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

// The term's score against the row, or nothing when the term is found nowhere.
std::optional<int> termScore(const ActionMatcher::Term& term, const Action& action)
{
    const QList<ActionSearchText>& haystack = action.haystack();
    const QString& title = haystack.first().text;
    int best = 0;
    for (const ActionSearchText& entry : haystack) {
        const bool isTitle = &entry == &haystack.first() || entry.text == title;
        best = std::max(best, entryScore(term, entry, isTitle, action.matchesScatteredLetters(), best));
    }
    constexpr int groupWordScore = 200;
    const std::optional<ActionSearchText>& group = action.groupHaystack();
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

// Word starts by the character there, then by place.
struct WordStartOrder {
    const QString& text;
    bool operator()(qsizetype a, qsizetype b) const { return text.at(a) < text.at(b); }
    bool operator()(qsizetype a, QChar b) const { return text.at(a) < b; }
    bool operator()(QChar a, qsizetype b) const { return a < text.at(b); }
};

struct Scored {
    int score;
    qsizetype idRank;
    qsizetype index;
};

} // namespace

QList<ActionMatcher::Term> ActionMatcher::terms(const QString& query)
{
    const QString form = Action::searchForm(query);
    QList<Term> result;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= form.size(); ++i) {
        const bool space = i == form.size() || form.at(i).isSpace();
        if (space && start >= 0) {
            const QString word = form.mid(start, i - start);
            result.append({word, Action::characterCount(word), Action::characterBits(word), Action::letterBit(word)});
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return result;
}

QList<Action> ActionMatcher::rank(const QList<Action>& actions, const QString& query, const Recency& recency)
{
    const QList<Term> queryTerms = terms(query);
    if (queryTerms.isEmpty())
        return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/true));
    return rankTerms(actions, queryTerms, recency, idRanks(actions));
}

QList<Action> ActionMatcher::rank(const QList<Action>& actions, const QString& query, const Recency& recency,
                                  const Order& idRanks)
{
    const QList<Term> queryTerms = terms(query);
    if (queryTerms.isEmpty())
        return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/true));
    return rankTerms(actions, queryTerms, recency, idRanks);
}

ActionMatcher::Order ActionMatcher::idRanks(const QList<Action>& actions)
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

// Equal scores fall back on the rows' places in id order: two integers, not
// two ids, are compared.
QList<Action> ActionMatcher::rankTerms(const QList<Action>& actions, const QList<Term>& queryTerms,
                                       const Recency& recency, const Order& idRanks)
{
    std::vector<Scored> scored;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Action& action = actions.at(i);
        std::optional<int> value = score(action, queryTerms);
        if (!value)
            continue;
        int total = *value + action.scoreOffset();
        if (!recency.isEmpty() && recency.contains(action.id()))
            total += recencyLift;
        scored.push_back({total, idRanks[size_t(i)], i});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score > b.score : a.idRank < b.idRank;
    });
    Order order;
    order.reserve(scored.size());
    for (const Scored& entry : scored)
        order.push_back(entry.index);
    return inOrder(actions, order);
}

std::optional<int> ActionMatcher::score(const Action& action, const QList<Term>& terms)
{
    if (action.haystack().isEmpty())
        return std::nullopt;
    int total = 0;
    for (const Term& term : terms) {
        if ((term.characterBits & ~action.characterBits()) != 0)
            return std::nullopt;
        const std::optional<int> value = termScore(term, action);
        if (!value)
            return std::nullopt;
        total += *value;
    }
    total += std::max(0, (40 - action.haystack().first().characters) / 8);
    if (!action.demotedUnlessTyped().isEmpty() && !asksFor(action.demotedUnlessTyped(), terms))
        total -= demotionPenalty;
    if (action.requirement())
        total -= requirementPenalty;
    return total;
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
        if (!WordBoundary::beginsWord(text, at)) {
            if (kind == MatchKind::none)
                kind = MatchKind::inside;
            continue;
        }
        const qsizetype end = at + term.size();
        if (WordBoundary::endsWord(text, end))
            return MatchKind::wholeWord;
        kind = MatchKind::wordStart;
    }
    return kind;
}

ActionMatcher::MatchKind ActionMatcher::firstMatch(const QString& term, const ActionSearchText& entry,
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
                                             WordStartOrder{text});
    for (auto place = from; place != to; ++place) {
        const qsizetype at = *place;
        if (at > lastStart)
            break;
        if (QStringView(text).sliced(at, needle.size()) != needle)
            continue;
        const qsizetype end = at + term.size();
        if (WordBoundary::endsWord(text, end))
            return MatchKind::wholeWord;
        atWordStart = true;
    }
    if (atWordStart || worthless >= MatchKind::inside)
        return atWordStart && worthless < MatchKind::wordStart ? MatchKind::wordStart : MatchKind::none;
    // Found at no word start, any occurrence is inside a word.
    return utf16View(text).find(utf16View(term)) != std::u16string_view::npos ? MatchKind::inside : MatchKind::none;
}

QList<qsizetype> ActionMatcher::wordStarts(const QString& text)
{
    QList<qsizetype> starts;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (WordBoundary::beginsWord(text, at))
            starts.append(at);
    }
    std::stable_sort(starts.begin(), starts.end(), WordStartOrder{text});
    return starts;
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

QList<Action> ActionMatcher::byRecency(const QList<Action>& actions, const Recency& recency)
{
    return inOrder(actions, recencyOrder(actions, recency, /*listedOnly=*/false));
}

// Rows are large, so orders are worked out on positions and each row is
// copied once.
ActionMatcher::Order ActionMatcher::recencyOrder(const QList<Action>& actions, const Recency& recency,
                                                   bool listedOnly)
{
    std::vector<std::pair<double, qsizetype>> recent;
    std::vector<qsizetype> order;
    order.reserve(size_t(actions.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Action& action = actions.at(i);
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

QList<Action> ActionMatcher::inOrder(const QList<Action>& actions, const Order& order)
{
    QList<Action> ordered;
    ordered.reserve(qsizetype(order.size()));
    for (qsizetype index : order)
        ordered.append(actions.at(index));
    return ordered;
}

} // namespace Features::Palette
