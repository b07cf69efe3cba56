#include "Features/Palette/Answers/Calculator.h"

#include "Features/Palette/Answers/AnswerText.h"

#include <QHash>
#include <QStringView>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace Features::Palette {

namespace {

using CalculatorFunction = double (*)(double);

constexpr double calculatorRadiansPerDegree = std::numbers::pi / 180;

// A logarithm of zero is minus infinity; it is shown as "Not a number"
// rather than "Too large", which would be plainly wrong.
double calculatorLogarithm(double value, double (*logarithm)(double))
{
    return value == 0 ? std::nan("") : logarithm(value);
}

const QHash<QString, CalculatorFunction>& calculatorFunctions()
{
    static const QHash<QString, CalculatorFunction> table{
        {QStringLiteral("sqrt"), [](double x) { return std::sqrt(x); }},
        {QStringLiteral("abs"), [](double x) { return std::fabs(x); }},
        {QStringLiteral("round"), [](double x) { return std::round(x); }},
        {QStringLiteral("floor"), [](double x) { return std::floor(x); }},
        {QStringLiteral("ceil"), [](double x) { return std::ceil(x); }},
        {QStringLiteral("sin"), [](double x) { return std::sin(x * calculatorRadiansPerDegree); }},
        {QStringLiteral("cos"), [](double x) { return std::cos(x * calculatorRadiansPerDegree); }},
        {QStringLiteral("tan"), [](double x) { return std::tan(x * calculatorRadiansPerDegree); }},
        {QStringLiteral("log"), [](double x) { return calculatorLogarithm(x, [](double v) { return std::log10(v); }); }},
        {QStringLiteral("ln"), [](double x) { return calculatorLogarithm(x, [](double v) { return std::log(v); }); }},
    };
    return table;
}

const QHash<QString, double>& calculatorConstants()
{
    static const QHash<QString, double> table{
        {QStringLiteral("pi"), std::numbers::pi},
        {QString(QChar(0x03C0)), std::numbers::pi},
        {QStringLiteral("e"), std::numbers::e},
    };
    return table;
}

struct CalculatorToken {
    enum class Kind { number, op, function, constant, percent, open, close };
    Kind kind;
    double value = 0;         // number, constant
    char op = 0;              // '+', '-', '*', '/', '^'
    CalculatorFunction function = nullptr;
};
using CalculatorTokenKind = CalculatorToken::Kind;

bool isCalculatorDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Reads code points; a lone surrogate reads as itself.
class CalculatorCodePoints {
public:
    explicit CalculatorCodePoints(QStringView text) : m_text(text) {}

    bool atEnd(qsizetype at) const { return at >= m_text.size(); }
    char32_t at(qsizetype index) const
    {
        const QChar high = m_text[index];
        if (high.isHighSurrogate() && index + 1 < m_text.size() && m_text[index + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(high, m_text[index + 1]);
        return high.unicode();
    }
    qsizetype width(qsizetype index) const { return at(index) > 0xFFFF ? 2 : 1; }

private:
    QStringView m_text;
};

// "," after a numeric character, then exactly three ASCII digits and then
// no further digit.
bool isCalculatorGroupingComma(const CalculatorCodePoints& text, qsizetype comma, qsizetype previous)
{
    if (previous < 0 || !QChar::isNumber(text.at(previous)))
        return false;
    for (qsizetype digit = comma + 1; digit <= comma + 3; ++digit) {
        if (text.atEnd(digit) || !isCalculatorDigit(text.at(digit)))
            return false;
    }
    return text.atEnd(comma + 4) || !isCalculatorDigit(text.at(comma + 4));
}

std::optional<std::vector<CalculatorToken>> calculatorTokens(QStringView text)
{
    const CalculatorCodePoints points(text);
    std::vector<CalculatorToken> tokens;
    qsizetype index = 0;
    qsizetype previous = -1;
    const auto advance = [&] {
        previous = index;
        index += points.width(index);
    };
    while (!points.atEnd(index)) {
        const char32_t c = points.at(index);
        if (QChar::isSpace(c)) {
            advance();
        } else if (QChar::isNumber(c) || c == U'.') {
            std::string gathered;
            while (!points.atEnd(index)) {
                const char32_t d = points.at(index);
                if (isCalculatorDigit(d) || d == U'.') {
                    gathered.push_back(char(d));
                } else if (d == U',' && isCalculatorGroupingComma(points, index, previous)) {
                    // skipped, not gathered
                } else {
                    break;
                }
                advance();
            }
            const auto value = AnswerText::decimal(gathered);
            if (!value)
                return std::nullopt;
            tokens.push_back({CalculatorTokenKind::number, *value});
        } else if (QChar::isLetter(c)) {
            QString name;
            while (!points.atEnd(index) && QChar::isLetter(points.at(index))) {
                name.append(QStringView(text).mid(index, points.width(index)));
                advance();
            }
            name = name.toLower();
            if (const auto function = calculatorFunctions().constFind(name); function != calculatorFunctions().cend())
                tokens.push_back({CalculatorTokenKind::function, 0, 0, function.value()});
            else if (const auto constant = calculatorConstants().constFind(name); constant != calculatorConstants().cend())
                tokens.push_back({CalculatorTokenKind::constant, constant.value()});
            else
                return std::nullopt;
        } else {
            switch (c) {
            case U'+': case U'-': case U'*': case U'/': case U'^':
                tokens.push_back({CalculatorTokenKind::op, 0, char(c)});
                break;
            case U'\u00D7': tokens.push_back({CalculatorTokenKind::op, 0, '*'}); break;
            case U'\u00F7': tokens.push_back({CalculatorTokenKind::op, 0, '/'}); break;
            case U'\u2212': tokens.push_back({CalculatorTokenKind::op, 0, '-'}); break;
            case U'%': tokens.push_back({CalculatorTokenKind::percent}); break;
            case U'(': tokens.push_back({CalculatorTokenKind::open}); break;
            case U')': tokens.push_back({CalculatorTokenKind::close}); break;
            default: return std::nullopt;
            }
            advance();
        }
    }
    return tokens;
}

// Recursive descent over the tokens, from the loosest binding to the tightest.
class CalculatorParser {
public:
    explicit CalculatorParser(const std::vector<CalculatorToken>& tokens) : m_tokens(tokens) {}

    bool atEnd() const { return m_position >= m_tokens.size(); }
    // A divisor that evaluated to zero: the only case called division by zero.
    bool dividedByZero() const { return m_dividedByZero; }

    std::optional<double> expression()
    {
        auto value = term();
        if (!value)
            return std::nullopt;
        bool allPercentages = m_termIsPercentage;
        while (isOperator('+') || isOperator('-')) {
            const bool adding = m_tokens[m_position++].op == '+';
            const auto next = term();
            if (!next)
                return std::nullopt;
            const bool percentage = m_termIsPercentage;
            const double amount = (allPercentages || !percentage) ? *next : *value * *next;
            *value = adding ? *value + amount : *value - amount;
            allPercentages = allPercentages && percentage;
        }
        return value;
    }

private:
    std::optional<double> term()
    {
        auto value = unary();
        if (!value)
            return std::nullopt;
        bool percentage = m_factorIsPercentage;
        for (;;) {
            if (isOperator('*') || isOperator('/')) {
                const bool dividing = m_tokens[m_position++].op == '/';
                const auto next = unary();
                if (!next)
                    return std::nullopt;
                if (dividing && *next == 0)
                    m_dividedByZero = true;
                *value = dividing ? *value / *next : *value * *next;
            } else if (multipliesImplicitly()) {
                const auto next = unary();
                if (!next)
                    return std::nullopt;
                *value *= *next;
            } else {
                break;
            }
            percentage = false;
        }
        m_termIsPercentage = percentage;
        return value;
    }

    std::optional<double> unary()
    {
        if (isOperator('-') || isOperator('+')) {
            const bool negating = m_tokens[m_position++].op == '-';
            const auto value = unary();
            if (!value)
                return std::nullopt;
            return negating ? -*value : *value;
        }
        return power();
    }

    std::optional<double> power()
    {
        const auto base = postfix();
        if (!base || !isOperator('^'))
            return base;
        ++m_position;
        const auto exponent = unary();
        if (!exponent)
            return std::nullopt;
        m_factorIsPercentage = false;
        return std::pow(*base, *exponent);
    }

    std::optional<double> postfix()
    {
        auto value = primary();
        if (!value)
            return std::nullopt;
        bool percentage = false;
        while (isKind(CalculatorTokenKind::percent)) {
            ++m_position;
            *value /= 100;
            percentage = true;
        }
        m_factorIsPercentage = percentage;
        return value;
    }

    std::optional<double> primary()
    {
        if (atEnd())
            return std::nullopt;
        const CalculatorToken& token = m_tokens[m_position];
        switch (token.kind) {
        case CalculatorTokenKind::number:
        case CalculatorTokenKind::constant:
            ++m_position;
            return token.value;
        case CalculatorTokenKind::function: {
            ++m_position;
            const auto argument = postfix();
            if (!argument)
                return std::nullopt;
            return token.function(*argument);
        }
        case CalculatorTokenKind::open: {
            if (m_depth >= Calculator::maximumDepth)
                return std::nullopt;
            ++m_position;
            ++m_depth;
            const auto inner = expression();
            if (!inner || !isKind(CalculatorTokenKind::close))
                return std::nullopt;
            ++m_position;
            --m_depth;
            return inner;
        }
        case CalculatorTokenKind::op:
        case CalculatorTokenKind::percent:
        case CalculatorTokenKind::close:
            break;
        }
        return std::nullopt;
    }

    bool isKind(CalculatorTokenKind kind) const { return !atEnd() && m_tokens[m_position].kind == kind; }
    bool isOperator(char op) const { return isKind(CalculatorTokenKind::op) && m_tokens[m_position].op == op; }

    bool multipliesImplicitly() const
    {
        if (atEnd() || m_position == 0)
            return false;
        const CalculatorTokenKind last = m_tokens[m_position - 1].kind;
        const CalculatorTokenKind next = m_tokens[m_position].kind;
        switch (last) {
        case CalculatorTokenKind::number: return next == CalculatorTokenKind::function || next == CalculatorTokenKind::constant || next == CalculatorTokenKind::open;
        case CalculatorTokenKind::constant:
        case CalculatorTokenKind::percent: return next == CalculatorTokenKind::open;
        case CalculatorTokenKind::close: return next == CalculatorTokenKind::number || next == CalculatorTokenKind::function || next == CalculatorTokenKind::open;
        case CalculatorTokenKind::op:
        case CalculatorTokenKind::function:
        case CalculatorTokenKind::open: break;
        }
        return false;
    }

    const std::vector<CalculatorToken>& m_tokens;
    size_t m_position = 0;
    int m_depth = 0;
    bool m_termIsPercentage = false;
    bool m_factorIsPercentage = false;
    bool m_dividedByZero = false;
};

QString calculatorFormatted(double value, std::chars_format format, int precision)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString();
}

} // namespace

QString Calculator::Result::plain() const
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::round(value) == value && std::fabs(value) < 1e15)
        return calculatorFormatted(value, std::chars_format::fixed, 0);
    return calculatorFormatted(value, std::chars_format::general, 12);
}

QString Calculator::Result::display() const
{
    const QString text = plain();
    if (text.contains(QLatin1Char('e')))
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView unsignedText = QStringView(text).mid(negative ? 1 : 0);
    const qsizetype point = unsignedText.indexOf(QLatin1Char('.'));
    const QStringView integer = point < 0 ? unsignedText : unsignedText.left(point);
    QString result = negative ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            result.append(QLatin1Char(','));
        result.append(integer[i]);
    }
    if (point >= 0)
        result.append(unsignedText.mid(point));
    return result;
}

Calculator::Outcome Calculator::evaluate(const QString& text)
{
    QStringView input = AnswerText::trimmedSpacesAndTabs(text);
    const bool forced = input.startsWith(QLatin1Char('='));
    if (forced)
        input = AnswerText::trimmedSpacesAndTabs(input.mid(1));
    if (input.isEmpty() || AnswerText::isLongerThan(input, maximumLength))
        return NotACalculation{};
    const auto tokens = calculatorTokens(input);
    if (!tokens || (tokens->size() < 2 && !forced))
        return NotACalculation{};
    CalculatorParser parser(*tokens);
    const auto value = parser.expression();
    if (!value || !parser.atEnd())
        return NotACalculation{};
    if (std::isfinite(*value))
        return Result{*value};
    if (std::isnan(*value))
        return Failed{QStringLiteral("Not a number")};
    // Only a divisor that really was zero is called division by zero: an
    // overflow that is then divided ("10^400/2") is too large, not a division
    // by zero, even though a "/" was typed.
    return Failed{parser.dividedByZero() ? QStringLiteral("Cannot divide by zero") : QStringLiteral("Too large")};
}

QSet<QString> Calculator::names()
{
    QSet<QString> names;
    for (auto it = calculatorFunctions().cbegin(); it != calculatorFunctions().cend(); ++it)
        names.insert(it.key());
    for (auto it = calculatorConstants().cbegin(); it != calculatorConstants().cend(); ++it)
        names.insert(it.key());
    return names;
}

} // namespace Features::Palette
