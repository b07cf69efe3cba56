#include "Features/NetworkInspector/Traffic/TrafficFilter.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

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

bool trafficFilterIsAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

// Case-insensitive containment as Qt folds case. A needle lowered and all
// ASCII is looked for in an ASCII haystack by folding bytes; any other
// haystack (a Kelvin sign folds to "k") goes to Qt.
bool trafficFilterContains(QStringView haystack, QStringView needle, bool asciiNeedle)
{
    const qsizetype n = needle.size();
    if (!asciiNeedle || n == 0)
        return haystack.contains(needle, Qt::CaseInsensitive);
    const char16_t* h = haystack.utf16();
    const char16_t* x = needle.utf16();
    const qsizetype last = haystack.size() - n;
    for (qsizetype at = 0; at < haystack.size(); ++at) {
        if (h[at] > 0x7f)
            return haystack.contains(needle, Qt::CaseInsensitive);
    }
    const auto folded = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype at = 0; at <= last; ++at) {
        qsizetype i = 0;
        while (i < n && folded(h[at + i]) == x[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

enum class TrafficFilterFlag { failed, error, slow, tunnel, replay, blocked, redirect, unknown };

TrafficFilterFlag trafficFilterFlagOf(QStringView flag)
{
    if (flag == u"failed" || flag == u"failure")
        return TrafficFilterFlag::failed;
    if (flag == u"error" || flag == u"errors")
        return TrafficFilterFlag::error;
    if (flag == u"slow")
        return TrafficFilterFlag::slow;
    if (flag == u"tunnel" || flag == u"https")
        return TrafficFilterFlag::tunnel;
    if (flag == u"replay")
        return TrafficFilterFlag::replay;
    if (flag == u"blocked")
        return TrafficFilterFlag::blocked;
    if (flag == u"redirect")
        return TrafficFilterFlag::redirect;
    return TrafficFilterFlag::unknown;
}

bool trafficFilterFlag(TrafficFilterFlag flag, const CapturedExchange& exchange)
{
    using TrafficFilterOutcome = CapturedExchange::Outcome::Kind;
    const TrafficFilterOutcome outcome = exchange.outcome.kind;
    const auto code = exchange.statusCode;
    switch (flag) {
    case TrafficFilterFlag::failed:
        return outcome == TrafficFilterOutcome::failed;
    case TrafficFilterFlag::error:
        return outcome == TrafficFilterOutcome::failed || (code && *code >= 400);
    case TrafficFilterFlag::slow:
        return exchange.duration && *exchange.duration > 2.0;
    case TrafficFilterFlag::tunnel:
        return outcome == TrafficFilterOutcome::tunnelled || exchange.scheme == u"https";
    case TrafficFilterFlag::replay:
        return exchange.isReplay;
    case TrafficFilterFlag::blocked:
        return outcome == TrafficFilterOutcome::blocked;
    case TrafficFilterFlag::redirect:
        return code && *code >= 300 && *code <= 399;
    case TrafficFilterFlag::unknown:
        break;
    }
    return false;
}

// A status pattern read once per query: "4xx" and "40" are leading digits,
// "400-499" a range, anything else the whole code.
struct TrafficFilterStatus {
    enum class Kind { prefix, range, exact };
    Kind kind = Kind::exact;
    QString text;
    qint64 low = 0;
    qint64 high = 0;

    static TrafficFilterStatus read(QStringView pattern)
    {
        if (pattern.size() == 3 && pattern.endsWith(u"xx"))
            return {Kind::prefix, pattern.first(1).toString()};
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
                return {Kind::range, {}, low, std::max(low, high)};
        }
        return {pattern.size() <= 2 ? Kind::prefix : Kind::exact, pattern.toString()};
    }

    bool matches(qint64 code) const
    {
        if (kind == Kind::range)
            return low <= code && code <= high;
        // The code's digits as QString::number writes them, without making a string.
        char ascii[24];
        const auto written = std::to_chars(std::begin(ascii), std::end(ascii), code);
        const qsizetype size = written.ptr - ascii;
        char16_t wide[24];
        for (qsizetype i = 0; i < size; ++i)
            wide[i] = char16_t(ascii[i]);
        const QStringView digits(wide, size);
        return kind == Kind::prefix ? digits.startsWith(text) : digits == text;
    }
};


// A term made ready once per query: its status pattern and flag read, its
// needle's alphabet known and runs of "-" reduced to whether they turn it round.
struct TrafficFilterCompiled {
    const TrafficFilterTerm* term = nullptr;
    bool inverted = false;
    bool asciiValue = false;
    TrafficFilterFlag flag = TrafficFilterFlag::unknown;
    TrafficFilterStatus status;

    explicit TrafficFilterCompiled(const TrafficFilterTerm& given)
    {
        term = &given;
        while (term->kind == TrafficFilterKind::negation && !term->negated.empty()) {
            inverted = !inverted;
            term = &term->negated.front();
        }
        asciiValue = trafficFilterIsAscii(term->value);
        if (term->kind == TrafficFilterKind::flag)
            flag = trafficFilterFlagOf(term->value);
        else if (term->kind == TrafficFilterKind::status)
            status = TrafficFilterStatus::read(term->value);
    }

    bool matches(const CapturedExchange& exchange) const { return held(exchange) != inverted; }

    // How much a test reads: numbers in the record first, then short
    // strings, then searches through text.
    int cost() const
    {
        switch (term->kind) {
        case TrafficFilterKind::status:
        case TrafficFilterKind::duration:
        case TrafficFilterKind::size:
        case TrafficFilterKind::flag:
        case TrafficFilterKind::negation:
            return 0;
        case TrafficFilterKind::method:
        case TrafficFilterKind::scheme:
            return 1;
        case TrafficFilterKind::host:
        case TrafficFilterKind::process:
            return 2;
        case TrafficFilterKind::text:
        case TrafficFilterKind::kind:
            break;
        }
        return 3;
    }

    bool held(const CapturedExchange& exchange) const;
};


// The terms made ready, the cheap ones first: every term must hold, so
// most exchanges are turned away before their strings are read.
std::vector<TrafficFilterCompiled> trafficFilterCompile(const QList<TrafficFilterTerm>& terms)
{
    std::vector<TrafficFilterCompiled> compiled;
    compiled.reserve(size_t(terms.size()));
    for (const TrafficFilterTerm& term : terms)
        compiled.emplace_back(term);
    std::stable_sort(compiled.begin(), compiled.end(),
                     [](const TrafficFilterCompiled& a, const TrafficFilterCompiled& b) { return a.cost() < b.cost(); });
    return compiled;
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

TrafficFilter::Matcher::Matcher(const TrafficFilter& filter)
{
    // The compiled terms point into the parsed ones, which live as long as the test.
    const auto parsed = std::make_shared<const QList<Term>>(filter.terms());
    m_test = [parsed, compiled = trafficFilterCompile(*parsed)](const CapturedExchange& exchange) {
        return std::all_of(compiled.cbegin(), compiled.cend(),
                           [&exchange](const TrafficFilterCompiled& term) { return term.matches(exchange); });
    };
}

QList<qsizetype> TrafficFilter::matchingPositions(const QList<CapturedExchange>& exchanges) const
{
    const QList<Term> parsed = terms();
    const std::vector<TrafficFilterCompiled> compiled = trafficFilterCompile(parsed);
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < exchanges.size(); ++i) {
        bool all = true;
        for (const TrafficFilterCompiled& term : compiled) {
            if (!term.matches(exchanges[i])) {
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
    return TrafficFilterStatus::read(pattern).matches(code);
}

bool TrafficFilter::matches(const Term& term, const CapturedExchange& exchange)
{
    return TrafficFilterCompiled(term).matches(exchange);
}

bool TrafficFilterCompiled::held(const CapturedExchange& exchange) const
{
    const QString& value = term->value;
    switch (term->kind) {
    case TrafficFilterKind::text:
        return trafficFilterContains(exchange.host, value, asciiValue)
            || trafficFilterContains(exchange.path, value, asciiValue)
            || trafficFilterContains(exchange.url, value, asciiValue);
    case TrafficFilterKind::host:
        return trafficFilterContains(exchange.host, value, asciiValue);
    case TrafficFilterKind::method:
        return exchange.method.compare(value, Qt::CaseInsensitive) == 0;
    case TrafficFilterKind::status:
        return exchange.statusCode && status.matches(*exchange.statusCode);
    case TrafficFilterKind::scheme:
        return exchange.scheme.compare(value, Qt::CaseInsensitive) == 0;
    case TrafficFilterKind::process:
        return exchange.processName && trafficFilterContains(*exchange.processName, value, asciiValue);
    case TrafficFilterKind::kind:
        return bodyKindName(exchange.responseBody.kind).contains(value)
            || bodyKindName(exchange.requestBody.kind).contains(value)
            || exchange.contentType().value_or(QString()).contains(value, Qt::CaseInsensitive);
    case TrafficFilterKind::duration:
        return exchange.duration && trafficFilterCompare(term->comparison, *exchange.duration);
    case TrafficFilterKind::size: {
        const qint64 up = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
        const qint64 down = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
        return trafficFilterCompare(term->comparison, double(up) + double(down));
    }
    case TrafficFilterKind::flag:
        return trafficFilterFlag(flag, exchange);
    case TrafficFilterKind::negation:
        // Only a negation of nothing is left here.
        return false;
    }
    return false;
}

} // namespace Features::NetworkInspector
