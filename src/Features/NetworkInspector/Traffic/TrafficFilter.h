#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Features::NetworkInspector {

// The inspector's query language: whitespace-separated terms that must all
// hold. A term is a bare word, key:value, duration/time/size with > or <, or
// any of these negated with a leading "-". Pure; nothing is cached here.
class TrafficFilter {
public:
    struct Comparison {
        enum class Direction { above, below };
        Direction direction = Direction::above;
        double value = 0; // seconds for duration, bytes for size
        bool operator==(const Comparison&) const = default;
    };

    struct Term {
        enum class Kind { text, host, method, status, scheme, process, kind, duration, size, flag, negation };
        Kind kind = Kind::text;
        QString value; // lower case; unused by duration, size and negation
        Comparison comparison; // duration and size
        std::vector<Term> negated; // negation: the one term it turns round

        bool operator==(const Term&) const = default;

        // Deeper runs of leading "-" keep their parity, not their depth.
        static constexpr qsizetype deepestNegation = 32;

        static Term parse(QStringView token);
        static Term negation(Term term);
        // A value text to seconds ("ms", "s", "m") or bytes ("kb", "mb", "gb",
        // "b", decimal); a bare number is in the base unit. Locale-free.
        static std::optional<double> seconds(QStringView value);
        static std::optional<double> bytes(QStringView value);
    };

    // The query read once, to try on exchanges one at a time.
    class Matcher {
    public:
        explicit Matcher(const TrafficFilter& filter);
        bool matches(const CapturedExchange& exchange) const { return m_test(exchange); }

    private:
        std::function<bool(const CapturedExchange&)> m_test;
    };

    QString query;

    bool operator==(const TrafficFilter&) const = default;

    QList<Term> terms() const;
    QList<CapturedExchange> apply(const QList<CapturedExchange>& exchanges) const;
    // The positions in `exchanges` that match, in order.
    QList<qsizetype> matchingPositions(const QList<CapturedExchange>& exchanges) const;
    // Appends the term unless the query already holds exactly it; the old
    // words stay as they were, joined by single spaces.
    void add(const QString& term);

    static bool statusMatches(qint64 code, QStringView pattern);
    static bool matches(const Term& term, const CapturedExchange& exchange);
    // The whitespace-separated words of a text, runs of white space as one.
    static QList<QStringView> tokens(QStringView text);
};

} // namespace Features::NetworkInspector
