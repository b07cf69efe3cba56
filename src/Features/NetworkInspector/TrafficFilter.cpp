#include "Features/NetworkInspector/TrafficFilter.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <utility>

namespace Features::NetworkInspector {

namespace {

using TrafficFilterTerm = TrafficFilter::Term;
using TrafficFilterKind = TrafficFilter::Term::Kind;

struct TrafficFilterUnit {
    QStringView suffix;
    double factor;
};

// Plain decimal text as C writes it, whatever the person's locale: optional
// sign, digits, optional fraction and exponent; the whole text must read.
std::optional<double> trafficFilterNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 64)
        return std::nullopt;
    std::string ascii;
    ascii.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        ascii.push_back(char(c.unicode()));
    }
    size_t start = 0;
    if (ascii[0] == '+' || ascii[0] == '-')
        start = 1;
    // from_chars also reads "inf" and "nan", which are no numbers to compare with.
    if (start >= ascii.size() || !(std::isdigit(static_cast<unsigned char>(ascii[start])) || ascii[start] == '.'))
        return std::nullopt;
    // from_chars takes no leading "+".
    const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const char* last = ascii.data() + ascii.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> trafficFilterMeasure(QStringView value, std::initializer_list<TrafficFilterUnit> units)
{
    const QString lowered = value.toString().toLower();
    for (const TrafficFilterUnit& unit : units) {
        if (lowered.endsWith(unit.suffix)) {
            const auto number = trafficFilterNumber(QStringView(lowered).chopped(unit.suffix.size()));
            if (!number)
                return std::nullopt;
            return *number * unit.factor;
        }
    }
    return trafficFilterNumber(lowered);
}

std::optional<TrafficFilterTerm> trafficFilterComparison(QStringView token)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < token.size(); ++i) {
        if (token[i] == u'>' || token[i] == u'<') {
            at = i;
            break;
        }
    }
    if (at < 0)
        return std::nullopt;
    const QString key = token.first(at).toString().toLower();
    QStringView value = token.sliced(at + 1);
    if (value.startsWith(u'='))
        value = value.sliced(1);
    const auto direction = token[at] == u'>' ? TrafficFilter::Comparison::Direction::above
                                             : TrafficFilter::Comparison::Direction::below;
    TrafficFilterTerm term;
    std::optional<double> number;
    if (key == u"duration" || key == u"time") {
        term.kind = TrafficFilterKind::duration;
        number = TrafficFilterTerm::seconds(value);
    } else if (key == u"size") {
        term.kind = TrafficFilterKind::size;
        number = TrafficFilterTerm::bytes(value);
    }
    if (!number)
        return std::nullopt;
    term.comparison = {direction, *number};
    return term;
}

std::optional<TrafficFilterKind> trafficFilterKey(const QString& key)
{
    static const std::pair<QStringView, TrafficFilterKind> table[] = {
        {u"host", TrafficFilterKind::host},     {u"domain", TrafficFilterKind::host},  {u"method", TrafficFilterKind::method},
        {u"status", TrafficFilterKind::status}, {u"code", TrafficFilterKind::status},  {u"scheme", TrafficFilterKind::scheme},
        {u"app", TrafficFilterKind::process},   {u"process", TrafficFilterKind::process}, {u"type", TrafficFilterKind::kind},
        {u"kind", TrafficFilterKind::kind},     {u"is", TrafficFilterKind::flag},
    };
    for (const auto& [name, kind] : table) {
        if (key == name)
            return kind;
    }
    return std::nullopt;
}

bool trafficFilterContains(const QString& haystack, const QString& needle)
{
    return haystack.contains(needle, Qt::CaseInsensitive);
}

bool trafficFilterFlag(const QString& flag, const CapturedExchange& exchange)
{
    using TrafficFilterOutcome = CapturedExchange::Outcome::Kind;
    const TrafficFilterOutcome outcome = exchange.outcome.kind;
    const auto code = exchange.statusCode;
    if (flag == u"failed" || flag == u"failure")
        return outcome == TrafficFilterOutcome::failed;
    if (flag == u"error" || flag == u"errors")
        return outcome == TrafficFilterOutcome::failed || (code && *code >= 400);
    if (flag == u"slow")
        return exchange.duration && *exchange.duration > 2.0;
    if (flag == u"tunnel" || flag == u"https")
        return outcome == TrafficFilterOutcome::tunnelled || exchange.scheme == u"https";
    if (flag == u"replay")
        return exchange.isReplay;
    if (flag == u"blocked")
        return outcome == TrafficFilterOutcome::blocked;
    if (flag == u"redirect")
        return code && *code >= 300 && *code <= 399;
    return false;
}

bool trafficFilterCompare(const TrafficFilter::Comparison& comparison, double measured)
{
    return comparison.direction == TrafficFilter::Comparison::Direction::above ? measured > comparison.value
                                                                               : measured < comparison.value;
}

} // namespace

TrafficFilter::Term TrafficFilter::Term::negation(Term term)
{
    Term negated;
    negated.kind = TrafficFilterKind::negation;
    negated.negated.push_back(std::move(term));
    return negated;
}

TrafficFilter::Term TrafficFilter::Term::parse(QStringView token)
{
    // Each leading "-" of a longer token turns the rest round. Past a nesting
    // no one types, pairs cancel, so a token of dashes cannot exhaust the stack.
    qsizetype dashes = 0;
    while (token.size() - dashes > 1 && token[dashes] == u'-')
        ++dashes;
    if (dashes > 0) {
        Term inner = parse(token.sliced(dashes));
        qsizetype nesting = dashes;
        while (nesting > Term::deepestNegation)
            nesting -= 2;
        for (qsizetype i = 0; i < nesting; ++i)
            inner = negation(std::move(inner));
        return inner;
    }
    if (auto comparison = trafficFilterComparison(token))
        return std::move(*comparison);
    qsizetype keyStart = 0;
    while (keyStart < token.size() && token[keyStart] == u':')
        ++keyStart;
    const qsizetype colon = token.indexOf(u':', keyStart);
    if (colon > keyStart && colon + 1 < token.size()) {
        const QString key = token.sliced(keyStart, colon - keyStart).toString().toLower();
        if (const auto kind = trafficFilterKey(key)) {
            Term term;
            term.kind = *kind;
            term.value = token.sliced(colon + 1).toString().toLower();
            return term;
        }
    }
    Term text;
    text.value = token.toString().toLower();
    return text;
}

std::optional<double> TrafficFilter::Term::seconds(QStringView value)
{
    return trafficFilterMeasure(value, {{u"ms", 0.001}, {u"s", 1}, {u"m", 60}});
}

std::optional<double> TrafficFilter::Term::bytes(QStringView value)
{
    return trafficFilterMeasure(value, {{u"kb", 1e3}, {u"mb", 1e6}, {u"gb", 1e9}, {u"b", 1}});
}

QList<QStringView> TrafficFilter::tokens(QStringView text)
{
    QList<QStringView> found;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && start >= 0) {
            found.append(text.sliced(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return found;
}

QList<TrafficFilter::Term> TrafficFilter::terms() const
{
    QList<Term> parsed;
    for (QStringView token : tokens(query))
        parsed.append(Term::parse(token));
    return parsed;
}

QList<qsizetype> TrafficFilter::matchingPositions(const QList<CapturedExchange>& exchanges) const
{
    const QList<Term> parsed = terms();
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < exchanges.size(); ++i) {
        bool all = true;
        for (const Term& term : parsed) {
            if (!matches(term, exchanges[i])) {
                all = false;
                break;
            }
        }
        if (all)
            kept.append(i);
    }
    return kept;
}

QList<CapturedExchange> TrafficFilter::apply(const QList<CapturedExchange>& exchanges) const
{
    if (tokens(query).isEmpty())
        return exchanges;
    QList<CapturedExchange> kept;
    for (qsizetype i : matchingPositions(exchanges))
        kept.append(exchanges[i]);
    return kept;
}

void TrafficFilter::add(const QString& term)
{
    QStringList words;
    for (QStringView token : tokens(query)) {
        if (token == term)
            return;
        words.append(token.toString());
    }
    words.append(term);
    query = words.join(u' ');
}

bool TrafficFilter::statusMatches(qint64 code, QStringView pattern)
{
    const QString digits = QString::number(code);
    if (pattern.size() == 3 && pattern.endsWith(u"xx"))
        return digits.startsWith(pattern.first(1));
    QList<QStringView> pieces;
    for (QStringView piece : pattern.split(u'-')) {
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    if (pieces.size() == 2) {
        bool firstRead = false;
        bool secondRead = false;
        const qint64 low = pieces[0].toLongLong(&firstRead, 10);
        const qint64 high = pieces[1].toLongLong(&secondRead, 10);
        if (firstRead && secondRead)
            return low <= code && code <= std::max(low, high);
    }
    if (pattern.size() <= 2)
        return digits.startsWith(pattern);
    return digits == pattern;
}

bool TrafficFilter::matches(const Term& term, const CapturedExchange& exchange)
{
    switch (term.kind) {
    case TrafficFilterKind::text:
        return trafficFilterContains(exchange.host, term.value) || trafficFilterContains(exchange.path, term.value)
            || trafficFilterContains(exchange.url, term.value);
    case TrafficFilterKind::host:
        return trafficFilterContains(exchange.host, term.value);
    case TrafficFilterKind::method:
        return exchange.method.compare(term.value, Qt::CaseInsensitive) == 0;
    case TrafficFilterKind::status:
        return exchange.statusCode && statusMatches(*exchange.statusCode, term.value);
    case TrafficFilterKind::scheme:
        return exchange.scheme.compare(term.value, Qt::CaseInsensitive) == 0;
    case TrafficFilterKind::process:
        return exchange.processName && trafficFilterContains(*exchange.processName, term.value);
    case TrafficFilterKind::kind:
        return bodyKindName(exchange.responseBody.kind).contains(term.value)
            || bodyKindName(exchange.requestBody.kind).contains(term.value)
            || trafficFilterContains(exchange.contentType().value_or(QString()), term.value);
    case TrafficFilterKind::duration:
        return exchange.duration && trafficFilterCompare(term.comparison, *exchange.duration);
    case TrafficFilterKind::size: {
        const qint64 up = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
        const qint64 down = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
        return trafficFilterCompare(term.comparison, double(up) + double(down));
    }
    case TrafficFilterKind::flag:
        return trafficFilterFlag(term.value, exchange);
    case TrafficFilterKind::negation:
        return !term.negated.empty() && !matches(term.negated.front(), exchange);
    }
    return false;
}

} // namespace Features::NetworkInspector
