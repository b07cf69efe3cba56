#include "Features/Palette/Answers/GeneratorReaders.h"

#include "Features/Palette/Answers/DateTextReader.h"

#include <QTimeZone>

#include <charconv>

namespace Features::Palette {

namespace {

const char* const past64BitsSentence = "That is past 64 bits, the largest number converted here";
const char* const datesSentence = "Dates are read as 2027-01-31, from 2001 to 2099";
const char* const ipv6Sentence = "IPv6 is not supported here, only IPv4";

Generator refusedReading(const char* sentence)
{
    return Generator::Refused{QString::fromUtf8(sentence)};
}

// A single ASCII character that is a hexadecimal digit below the radix.
bool isDigitOfRadix(QChar character, int radix)
{
    const char16_t unit = character.unicode();
    int value = -1;
    if (unit >= u'0' && unit <= u'9')
        value = unit - u'0';
    else if (unit >= u'a' && unit <= u'f')
        value = unit - u'a' + 10;
    else if (unit >= u'A' && unit <= u'F')
        value = unit - u'A' + 10;
    return value >= 0 && value < radix;
}

bool areDigitsOfRadix(QStringView digits, int radix)
{
    if (digits.isEmpty())
        return false;
    for (const QChar character : digits) {
        if (!isDigitOfRadix(character, radix))
            return false;
    }
    return true;
}

// Digits already checked against the radix; none when past 64 bits.
std::optional<uint64_t> unsignedValueInRadix(QStringView digits, int radix)
{
    const QByteArray bytes = digits.toLatin1();
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value, radix);
    if (error != std::errc() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

bool isConnectiveOfUntil(const QString& word)
{
    return word == QLatin1String("until") || word == QLatin1String("till") || word == QLatin1String("to");
}

bool isConnectiveOfSince(const QString& word)
{
    return word == QLatin1String("since") || word == QLatin1String("from");
}

bool isDayShape(QStringView text)
{
    if (text.size() != 10)
        return false;
    for (qsizetype i = 0; i < 10; ++i) {
        const char16_t unit = text[i].unicode();
        const bool wanted = (i == 4 || i == 7) ? unit == u'-' : (unit >= u'0' && unit <= u'9');
        if (!wanted)
            return false;
    }
    return true;
}

// Two days read: a refusal when either is refused, else the pair.
std::optional<std::variant<std::pair<QDateTime, QDateTime>, Generator::Refusal>> twoTypedDays(
    const QString& first, const QString& second, const QTimeZone& timeZone)
{
    const auto from = GeneratorReaders::day(first, timeZone);
    const auto to = GeneratorReaders::day(second, timeZone);
    if (!from || !to)
        return std::nullopt;
    if (std::holds_alternative<Generator::Refusal>(*from) || std::holds_alternative<Generator::Refusal>(*to))
        return Generator::Refusal{QString::fromUtf8(datesSentence)};
    return std::pair{std::get<QDateTime>(*from), std::get<QDateTime>(*to)};
}

std::optional<Generator> daysBetween(const QString& first, const QString& second, const QTimeZone& timeZone)
{
    const auto pair = twoTypedDays(first, second, timeZone);
    if (!pair)
        return std::nullopt;
    if (const auto* refusal = std::get_if<Generator::Refusal>(&*pair))
        return Generator::Refused{refusal->sentence};
    const auto& [from, to] = std::get<std::pair<QDateTime, QDateTime>>(*pair);
    return Generator::Days{Generator::DayQuestion::between(from, to)};
}

std::optional<Generator> octalMode(const QString& text)
{
    if (text.size() < 3)
        return std::nullopt;
    if (text.size() > 4)
        return refusedReading("A mode is three or four octal digits");
    uint16_t bits = 0;
    for (const QChar character : text) {
        const int digit = character.unicode() - u'0';
        if (digit > 7)
            return refusedReading("Each digit of a mode is 0 to 7");
        bits = uint16_t(bits * 8 + digit);
    }
    return Generator::Permissions{FileMode{bits}, true};
}

std::optional<Generator> symbolicMode(QStringView text)
{
    if (text.size() == 10 && QStringView(u"-dlbcps").contains(text[0]))
        text = text.mid(1);
    if (text.size() != 9)
        return std::nullopt;
    uint16_t bits = 0;
    for (int i = 0; i < 9; ++i) {
        const uint16_t bit = uint16_t(1u << (8 - i));
        const uint16_t special = uint16_t(04000u >> (i / 3));
        const char16_t character = text[i].unicode();
        if (character == u'-')
            continue;
        switch (i % 3) {
        case 0:
            if (character != u'r')
                return std::nullopt;
            bits |= bit;
            break;
        case 1:
            if (character != u'w')
                return std::nullopt;
            bits |= bit;
            break;
        default: {
            const bool others = i == 8;
            const char16_t withExecute = others ? u't' : u's';
            const char16_t alone = others ? u'T' : u'S';
            if (character == u'x')
                bits |= bit;
            else if (character == withExecute)
                bits |= bit | special;
            else if (character == alone)
                bits |= special;
            else
                return std::nullopt;
        }
        }
    }
    return Generator::Permissions{FileMode{bits}, false};
}

} // namespace

std::optional<std::pair<Generator::NumberBase, QString>> GeneratorReaders::literal(const QString& text)
{
    for (const Generator::NumberBase base :
        {Generator::NumberBase::hexadecimal, Generator::NumberBase::binary, Generator::NumberBase::octal}) {
        if (!text.startsWith(Generator::prefix(base)))
            continue;
        const QString digits = text.mid(2);
        if (!areDigitsOfRadix(digits, Generator::radix(base)))
            return std::nullopt;
        return std::pair{base, digits};
    }
    return std::nullopt;
}

std::optional<Generator> GeneratorReaders::prefixedLiteral(const QString& lowerCaseText)
{
    const auto found = literal(lowerCaseText);
    if (!found)
        return std::nullopt;
    const auto value = unsignedValueInRadix(found->second, Generator::radix(found->first));
    if (!value)
        return refusedReading(past64BitsSentence);
    return Generator::InBases{*value, std::nullopt};
}

std::optional<Generator> GeneratorReaders::baseConversion(const QStringList& words)
{
    if (words.size() != 3 && words.size() != 4)
        return std::nullopt;
    const QString connective = words[words.size() - 2].toLower();
    if (connective != QLatin1String("to") && connective != QLatin1String("in") && connective != QLatin1String("as"))
        return std::nullopt;
    const auto target = Generator::baseNamed(words.last().toLower());
    if (!target)
        return std::nullopt;
    QString number = words[0].toLower();
    const bool negative = number.startsWith(u'-');
    if (negative)
        number.remove(0, 1);

    Generator::NumberBase source = Generator::NumberBase::decimal;
    QString digits = number;
    if (words.size() == 4) {
        const auto named = Generator::baseNamed(words[1].toLower());
        if (!named)
            return std::nullopt;
        source = *named;
        if (source != Generator::NumberBase::decimal && digits.startsWith(Generator::prefix(source)))
            digits.remove(0, 2);
    } else if (const auto found = literal(number)) {
        source = found->first;
        digits = found->second;
    }
    if (!areDigitsOfRadix(digits, Generator::radix(source)))
        return std::nullopt;
    if (negative)
        return refusedReading("Negative numbers are not converted: how one is written depends on a width nobody gave");
    const auto value = unsignedValueInRadix(digits, Generator::radix(source));
    if (!value)
        return refusedReading(past64BitsSentence);
    return Generator::InBases{*value, *target};
}

GeneratorGrammar::Reading<QDateTime> GeneratorReaders::day(const QString& text, const QTimeZone& timeZone)
{
    if (!isDayShape(text))
        return std::nullopt;
    if (const auto date = DateTextReader::read(text, timeZone))
        return *date;
    return Generator::Refusal{QString::fromUtf8(datesSentence)};
}

std::optional<Generator> GeneratorReaders::dayRange(const QStringList& words, const QTimeZone& timeZone)
{
    if (words.size() != 3 || words[1].toLower() != QLatin1String("to"))
        return std::nullopt;
    return daysBetween(words[0], words[2], timeZone);
}

std::optional<Generator> GeneratorReaders::days(const QStringList& arguments, const QTimeZone& timeZone)
{
    QStringList words;
    for (const QString& argument : arguments)
        words.append(argument.toLower());
    if (words.size() == 4) {
        if (words[0] != QLatin1String("between") || words[2] != QLatin1String("and"))
            return std::nullopt;
        return daysBetween(words[1], words[3], timeZone);
    }
    if (words.size() != 2)
        return std::nullopt;
    const auto date = day(words[1], timeZone);
    if (!date)
        return std::nullopt;
    const bool until = isConnectiveOfUntil(words[0]);
    const bool since = isConnectiveOfSince(words[0]);
    if (!until && !since)
        return std::nullopt;
    if (std::holds_alternative<Generator::Refusal>(*date))
        return refusedReading(datesSentence);
    const QDateTime& when = std::get<QDateTime>(*date);
    return Generator::Days{until ? Generator::DayQuestion::until(when) : Generator::DayQuestion::since(when)};
}

std::optional<Generator> GeneratorReaders::network(const QString& text, bool asked)
{
    const QStringList pieces = text.split(u'/');
    const bool hasPrefix = pieces.size() == 2 && GeneratorGrammar::wholeNumber(pieces[1]);
    if (!hasPrefix) {
        if (asked && text.contains(u':'))
            return refusedReading(ipv6Sentence);
        return std::nullopt;
    }
    const QString& address = pieces[0];
    if (address.contains(u':')) {
        for (const QChar character : address) {
            if (character != u':' && !isDigitOfRadix(character, 16))
                return asked ? std::optional<Generator>(refusedReading(ipv6Sentence)) : std::nullopt;
        }
        if (asked || address.count(u':') > 1)
            return refusedReading(ipv6Sentence);
        return std::nullopt;
    }
    const QStringList octets = address.split(u'.');
    if (octets.size() != 4)
        return std::nullopt;
    uint32_t value = 0;
    bool octetTooLarge = false;
    for (const QString& octet : octets) {
        if (octet.isEmpty() || octet.size() > 3)
            return std::nullopt;
        const auto number = GeneratorGrammar::wholeNumber(octet);
        if (!number)
            return std::nullopt;
        octetTooLarge = octetTooLarge || *number > 255;
        value = (value << 8) | uint32_t(*number & 0xff);
    }
    if (octetTooLarge)
        return refusedReading("Each part of an IPv4 address is 0 to 255");
    const int64_t prefix = *GeneratorGrammar::wholeNumber(pieces[1]);
    if (prefix > 32)
        return refusedReading("An IPv4 prefix is 0 to 32");
    return Generator::NetworkRange{IPv4Network{value, int(prefix)}};
}

std::optional<Generator> GeneratorReaders::fileMode(const QString& text)
{
    if (GeneratorGrammar::wholeNumber(text))
        return octalMode(text);
    return symbolicMode(text);
}

} // namespace Features::Palette
