#pragma once

#include "Shell/Palette/Action.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Features::Palette {

struct ActionListIndex;

// Which rows match a typed query and in what order: per query word the best
// place it is found in the row (whole text, beginning, whole word, word
// start, inside a word, scattered letters of the title), the title counting
// double. Pure; any thread.
class ActionMatcher {
public:
    // Action id to its last run, in seconds since 1970.
    using Recency = QHash<QString, double>;

    enum class MatchKind { none, inside, wordStart, wholeWord };

    // A query word, prepared once per keystroke.
    struct Term {
        QString text; // lower-cased, NFC
        int characters;
        quint64 characterBits = 0;
        // The one bit of a term that is a single ASCII letter or digit; else 0.
        quint64 letterBit = 0;
    };

    // Positions of rows, in an order worked out once per list of rows.
    using Order = std::vector<qsizetype>;

    static QList<Shell::Action> rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency);
    // The same, given the list's index, which a caller ranking one list at
    // every keystroke works out once.
    static QList<Shell::Action> rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency,
                                     const ActionListIndex& index);

    // The rows a query matched, in their order: what a caller ranking at every
    // keystroke keeps, so that a query that only lengthens the last one
    // scores only the rows that one matched.
    struct Matched {
        QList<Term> terms;
        Order rows;
        qsizetype listSize = -1;
    };
    // The same, scoring among `matched` where that gives the same result,
    // and leaving this query's matches there.
    static QList<Shell::Action> rank(const QList<Shell::Action>& actions, const QString& query, const Recency& recency,
                                     const ActionListIndex& index, Matched& matched);
    // How the rows `before` matched bound those `now` matches, when each
    // term only lengthened or new terms came after them: each is among those,
    // or else has one of `scatteredInTitle` as scattered letters of its title.
    struct Narrowing {
        bool amongBefore = false;
        QList<Term> scatteredInTitle;
    };
    static Narrowing narrowing(const QList<Term>& before, const QList<Term>& now);
    // Each row's place when the rows are sorted by id ascending, rows with
    // one id by title and then subtitle; only rows alike in all three keep
    // their given order.
    static Order idRanks(const QList<Shell::Action>& actions);
    // The rows' positions in id order, from their id ranks.
    static Order rowsInIDOrder(const Order& idRanks);

    // The query lower-cased and split at white space.
    static QList<Term> terms(const QString& query);
    // Nothing when the row does not match.
    static std::optional<int> score(const Shell::Action& action, const QList<Term>& terms);
    // The score of a row that ranks itself: its own rule's, less a demotion
    // and a requirement as every row's, with no lift for a short title.
    static std::optional<int> ownScore(const Shell::Action& action, const QList<Term>& terms);
    // The same for a one-letter term (`letterBit` set), read from the
    // list's index rather than from the row.
    static std::optional<int> letterScore(const Term& term, const ActionListIndex& index, qsizetype row);
    // `score` of the row at `row`, read from the list's index.
    static std::optional<int> indexedScore(const QList<Term>& terms, const ActionListIndex& index, qsizetype row);
    static MatchKind firstMatch(const QString& term, const QString& text);
    // The same, looking only at the entry's word starts when it keeps them;
    // a kind no better than `worthless` is reported as none, which spares
    // looking for it.
    static MatchKind firstMatch(const QString& term, const Shell::ActionSearchText& entry,
                                MatchKind worthless = MatchKind::none);
    static bool isSubsequence(const QString& term, const QString& text);
    static bool asksFor(const QStringList& words, const QList<Term>& terms);

private:
    static QList<Shell::Action> rankTerms(const QList<Shell::Action>& actions, const QList<Term>& terms,
                                          const Recency& recency, const Order& idRanks, const Order& byID,
                                          const ActionListIndex* index, const Order* among,
                                          const QList<Term>& scatteredOutside, Order* matchedRows);
    static Order recencyOrder(const QList<Shell::Action>& actions, const Recency& recency, bool listedOnly);
    static QList<Shell::Action> inOrder(const QList<Shell::Action>& actions, const Order& order);
};

} // namespace Features::Palette
