#include "Features/Palette/Engine/ActionMatcher.h"

#include <algorithm>
#include <vector>

namespace Features::Palette {

namespace {

constexpr int requirementPenalty = 10000;
constexpr int demotionPenalty = 400;
constexpr int recencyLift = 5;
constexpr int scatteredTitleLimit = 80;

// The code point that ends just before `position`.
char32_t codePointBefore(const QString& text, qsizetype position)
{
    const QChar last = text.at(position - 1);
    if (last.isLowSurrogate() && position >= 2 && text.at(position - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(position - 2), last);
    return last.unicode();
}

char32_t codePointAt(const QString& text, qsizetype position)
{
    const QChar first = text.at(position);
    if (first.isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(position + 1));
    return first.unicode();
}

bool isWordCharacter(char32_t codePoint)
{
    return QChar::isLetterOrNumber(codePoint);
}

int entryScore(const ActionMatcher::Term& term, const ActionSearchText& entry, bool isTitle, bool scattered)
{
    const int weight = isTitle ? 2 : 1;
    if (entry.text == term.text)
        return 500 * weight;
    if (entry.text.startsWith(term.text))
        return 300 * weight;
    switch (ActionMatcher::firstMatch(term.text, entry.text)) {
    case ActionMatcher::MatchKind::wholeWord:
        return 260 * weight;
    case ActionMatcher::MatchKind::wordStart:
        return 200 * weight;
    case ActionMatcher::MatchKind::inside:
        return 80 * weight;
    case ActionMatcher::MatchKind::none:
        break;
    }
    if (scattered && isTitle && term.characters >= 3 && term.characters <= 5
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
    for (const ActionSearchText& entry : haystack)
        best = std::max(best, entryScore(term, entry, entry.text == title, action.matchesScatteredLetters));
    const std::optional<ActionSearchText>& group = action.groupHaystack();
    if (!group)
        return best > 0 ? std::optional(best) : std::nullopt;
    if (group->text.startsWith(term.text)) // equal included
        return std::max(best, 200);
    switch (ActionMatcher::firstMatch(term.text, group->text)) {
    case ActionMatcher::MatchKind::wholeWord:
    case ActionMatcher::MatchKind::wordStart:
        return std::max(best, 200);
    case ActionMatcher::MatchKind::inside:
        return std::max(best, 80);
    case ActionMatcher::MatchKind::none:
        break;
    }
    return best > 0 ? std::optional(best) : std::nullopt;
}

struct Scored {
    int score;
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
            result.append({word, Action::characterCount(word)});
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
    std::vector<Scored> scored;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Action& action = actions.at(i);
        std::optional<int> value = score(action, queryTerms);
        if (!value)
            continue;
        int total = *value + action.scoreOffset;
        if (!recency.isEmpty() && recency.contains(action.id))
            total += recencyLift;
        scored.push_back({total, i});
    }
    std::stable_sort(scored.begin(), scored.end(), [&actions](const Scored& a, const Scored& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return actions.at(a.index).id < actions.at(b.index).id;
    });
    std::vector<qsizetype> order;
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
        const std::optional<int> value = termScore(term, action);
        if (!value)
            return std::nullopt;
        total += *value;
    }
    total += std::max(0, (40 - action.haystack().first().characters) / 8);
    if (!action.demotedUnlessTyped.isEmpty() && !asksFor(action.demotedUnlessTyped, terms))
        total -= demotionPenalty;
    if (action.requirement)
        total -= requirementPenalty;
    return total;
}

ActionMatcher::MatchKind ActionMatcher::firstMatch(const QString& term, const QString& text)
{
    MatchKind kind = MatchKind::none;
    if (term.isEmpty())
        return text.isEmpty() ? MatchKind::wholeWord : MatchKind::wordStart;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(term, from);
        if (at < 0)
            return kind;
        if (at > 0 && isWordCharacter(codePointBefore(text, at))) {
            if (kind == MatchKind::none)
                kind = MatchKind::inside;
        } else {
            const qsizetype end = at + term.size();
            if (end == text.size() || !isWordCharacter(codePointAt(text, end)))
                return MatchKind::wholeWord;
            kind = MatchKind::wordStart;
        }
        from = at + 1;
    }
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
std::vector<qsizetype> ActionMatcher::recencyOrder(const QList<Action>& actions, const Recency& recency,
                                                   bool listedOnly)
{
    std::vector<std::pair<double, qsizetype>> recent;
    std::vector<qsizetype> order;
    order.reserve(size_t(actions.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Action& action = actions.at(i);
        if (listedOnly && action.isSearchOnly)
            continue;
        const auto found = recency.constFind(action.id);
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

QList<Action> ActionMatcher::inOrder(const QList<Action>& actions, const std::vector<qsizetype>& order)
{
    QList<Action> ordered;
    ordered.reserve(qsizetype(order.size()));
    for (qsizetype index : order)
        ordered.append(actions.at(index));
    return ordered;
}

} // namespace Features::Palette
