#include "Features/Palette/Answers/GeneratorGrammar.h"

#include "Features/Palette/Answers/GeneratorReaders.h"

#include <QTimeZone>

#include <charconv>
#include <limits>

namespace Features::Palette {

namespace {

constexpr qsizetype longestGeneratorQuery = 19999; // UTF-8 bytes

Generator refusedGenerator(const char* sentence)
{
    return Generator::Refused{QString::fromUtf8(sentence)};
}

Generator refusedGenerator(const Generator::Refusal& refusal)
{
    return Generator::Refused{refusal.sentence};
}

bool isAllAsciiDigits(QStringView text)
{
    for (const QChar character : text) {
        if (character.unicode() < u'0' || character.unicode() > u'9')
            return false;
    }
    return !text.isEmpty();
}

// The trimmed query after its first word, trimmed again: its own spacing,
// line breaks and case kept.
QString generatorTextAfterKeyword(const QString& trimmedQuery, const QString& firstWord)
{
    return trimmedQuery.mid(firstWord.size()).trimmed();
}

std::optional<Generator> caseStyleRequest(const QString& keyword, const QStringList& arguments, const QString& trimmedQuery,
    const QString& firstWord)
{
    if (arguments.isEmpty())
        return std::nullopt;
    if (arguments.size() == 1 && arguments[0].toLower() == QLatin1String("case"))
        return std::nullopt;
    const auto style = Base::CodeCase::fromRawValue(keyword);
    if (!style)
        return std::nullopt;
    const QString text = generatorTextAfterKeyword(trimmedQuery, firstWord);
    if (style->convert(text).isEmpty())
        return refusedGenerator("There are no letters or digits in that to make a name from");
    return Generator::CaseStyle{*style, text};
}

std::optional<Generator> randomBytesRequest(const QString& keyword, const QStringList& arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    const auto count = GeneratorGrammar::wholeNumber(arguments[0]);
    if (!count)
        return std::nullopt;
    if (*count < 8 || *count > 256)
        return Generator::Refused{QStringLiteral("A ") + keyword + QStringLiteral(" here is 8 to 256 random bytes")};
    if (keyword == QLatin1String("token"))
        return Generator::Token{int(*count)};
    return Generator::Secret{int(*count)};
}

std::optional<Generator> passwordRequest(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return Generator::Password{20};
    if (arguments.size() != 1)
        return std::nullopt;
    const auto length = GeneratorGrammar::wholeNumber(arguments[0]);
    if (!length)
        return std::nullopt;
    if (*length < 8 || *length > 128)
        return refusedGenerator("A password here is 8 to 128 characters");
    return Generator::Password{int(*length)};
}

std::optional<Generator> nowRequest(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    const QString format = arguments[0].toLower();
    if (format == QLatin1String("iso") || format == QLatin1String("local"))
        return Generator::Now{Generator::NowFormat::iso};
    if (format == QLatin1String("utc") || format == QLatin1String("z"))
        return Generator::Now{Generator::NowFormat::utc};
    if (format == QLatin1String("ms") || format == QLatin1String("millis") || format == QLatin1String("milliseconds"))
        return Generator::Now{Generator::NowFormat::milliseconds};
    return std::nullopt;
}

std::optional<Generator> httpRequest(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments[0].size() != 3)
        return std::nullopt;
    const auto code = GeneratorGrammar::wholeNumber(arguments[0]);
    if (!code)
        return std::nullopt;
    if (*code < 100 || *code > 599)
        return refusedGenerator("HTTP status codes run from 100 to 599");
    return Generator::HttpCode{int(*code)};
}

std::optional<Generator> coinRequest(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return Generator::Coin{};
    if (arguments.size() != 1)
        return std::nullopt;
    const QString word = arguments[0].toLower();
    if (word == QLatin1String("flip") || word == QLatin1String("toss"))
        return Generator::Coin{};
    return std::nullopt;
}

std::optional<Generator> keywordRequest(const QString& keyword, const QStringList& arguments,
    const QString& trimmedQuery, const QString& firstWord, const QTimeZone& timeZone)
{
    const qsizetype count = arguments.size();
    if (keyword == QLatin1String("password"))
        return passwordRequest(arguments);
    if (keyword == QLatin1String("token") || keyword == QLatin1String("secret"))
        return randomBytesRequest(keyword, arguments);
    if (keyword == QLatin1String("uuid") || keyword == QLatin1String("guid"))
        return count == 1 ? GeneratorGrammar::identifiers(Generator::IDKind::uuid4, arguments) : std::nullopt;
    if (keyword == QLatin1String("uuid7") || keyword == QLatin1String("uuidv7"))
        return count <= 1 ? GeneratorGrammar::identifiers(Generator::IDKind::uuid7, arguments) : std::nullopt;
    if (keyword == QLatin1String("ulid"))
        return count <= 1 ? GeneratorGrammar::identifiers(Generator::IDKind::ulid, arguments) : std::nullopt;
    if (keyword == QLatin1String("nanoid"))
        return GeneratorGrammar::nanoid(arguments);
    if (Base::CodeCase::fromRawValue(keyword))
        return caseStyleRequest(keyword, arguments, trimmedQuery, firstWord);
    if (keyword == QLatin1String("lorem"))
        return GeneratorGrammar::lorem(arguments);
    if (keyword == QLatin1String("now"))
        return nowRequest(arguments);
    if (keyword == QLatin1String("days"))
        return GeneratorReaders::days(arguments, timeZone);
    if (keyword == QLatin1String("http"))
        return httpRequest(arguments);
    if (keyword == QLatin1String("chmod"))
        return count == 1 ? GeneratorReaders::fileMode(arguments[0]) : std::nullopt;
    if (keyword == QLatin1String("cidr"))
        return count == 1 ? GeneratorReaders::network(arguments[0].toLower(), true) : std::nullopt;
    if (keyword == QLatin1String("random"))
        return GeneratorGrammar::random(arguments);
    if (keyword == QLatin1String("dice"))
        return GeneratorGrammar::dice(arguments);
    if (keyword == QLatin1String("coin"))
        return coinRequest(arguments);
    if (const auto kind = Generator::hashNames().constFind(keyword); kind != Generator::hashNames().constEnd()) {
        const QString text = generatorTextAfterKeyword(trimmedQuery, firstWord);
        return Generator::Digest{*kind, text.isEmpty() ? std::nullopt : std::optional<QString>(text)};
    }
    return std::nullopt;
}

} // namespace

qsizetype GeneratorGrammar::utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar unit : text) {
        const char16_t value = unit.unicode();
        if (value < 0x80)
            bytes += 1;
        else if (value < 0x800)
            bytes += 2;
        else if (unit.isSurrogate())
            bytes += 2; // a pair takes four bytes
        else
            bytes += 3;
    }
    return bytes;
}

QStringList GeneratorGrammar::words(QStringView text)
{
    QStringList found;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && start >= 0) {
            found.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return found;
}

std::optional<int64_t> GeneratorGrammar::wholeNumber(QStringView text)
{
    if (!isAllAsciiDigits(text))
        return std::nullopt;
    const QByteArray digits = text.toLatin1();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<int64_t>::max();
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

GeneratorGrammar::Reading<int64_t> GeneratorGrammar::integer(QStringView text)
{
    const QStringView unsignedPart = text.startsWith(u'-') ? text.mid(1) : text;
    if (!wholeNumber(unsignedPart))
        return std::nullopt;
    const QByteArray digits = text.toLatin1();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (error != std::errc() || end != digits.constData() + digits.size())
        return Generator::Refusal{QStringLiteral("Numbers here run from -9223372036854775808 to 9223372036854775807")};
    return value;
}

GeneratorGrammar::Reading<int> GeneratorGrammar::howMany(QStringView text, const QString& noun)
{
    const auto count = wholeNumber(text);
    if (!count)
        return std::nullopt;
    if (*count < 1 || *count > 100)
        return Generator::Refusal{QStringLiteral("1 to 100 ") + noun + QStringLiteral(" at a time")};
    return int(*count);
}

std::optional<Generator> GeneratorGrammar::identifiers(Generator::IDKind kind, const QStringList& arguments)
{
    if (arguments.isEmpty())
        return Generator::Identifiers{kind, 1, 0};
    if (arguments.size() > 1)
        return std::nullopt;
    const auto count = howMany(arguments[0], QStringLiteral("ids"));
    if (!count)
        return std::nullopt;
    if (const auto* refusal = std::get_if<Generator::Refusal>(&*count))
        return refusedGenerator(*refusal);
    return Generator::Identifiers{kind, std::get<int>(*count), 0};
}

std::optional<Generator> GeneratorGrammar::nanoid(const QStringList& arguments)
{
    if (arguments.size() > 2)
        return std::nullopt;
    int length = 21;
    int count = 1;
    if (!arguments.isEmpty()) {
        const auto typedLength = wholeNumber(arguments[0]);
        if (!typedLength)
            return std::nullopt;
        if (*typedLength < 2 || *typedLength > 128)
            return refusedGenerator("A Nano ID here is 2 to 128 characters");
        length = int(*typedLength);
    }
    if (arguments.size() == 2) {
        const auto typedCount = howMany(arguments[1], QStringLiteral("ids"));
        if (!typedCount)
            return std::nullopt;
        if (const auto* refusal = std::get_if<Generator::Refusal>(&*typedCount))
            return refusedGenerator(*refusal);
        count = std::get<int>(*typedCount);
    }
    return Generator::Identifiers{Generator::IDKind::nanoid, count, length};
}

std::optional<Generator> GeneratorGrammar::lorem(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.size() > 2)
        return std::nullopt;
    QString countText = arguments[0].toLower();
    Generator::LoremUnit unit = Generator::LoremUnit::words;
    if (arguments.size() == 2) {
        const QString unitName = arguments[1].toLower();
        if (unitName == QLatin1String("w") || unitName == QLatin1String("word") || unitName == QLatin1String("words"))
            unit = Generator::LoremUnit::words;
        else if (unitName == QLatin1String("s") || unitName == QLatin1String("sentence")
            || unitName == QLatin1String("sentences"))
            unit = Generator::LoremUnit::sentences;
        else if (unitName == QLatin1String("p") || unitName == QLatin1String("paragraph")
            || unitName == QLatin1String("paragraphs"))
            unit = Generator::LoremUnit::paragraphs;
        else
            return std::nullopt;
    } else if (countText.endsWith(u'p')) {
        unit = Generator::LoremUnit::paragraphs;
        countText.chop(1);
    } else if (countText.endsWith(u's')) {
        unit = Generator::LoremUnit::sentences;
        countText.chop(1);
    }
    const auto count = wholeNumber(countText);
    if (!count)
        return std::nullopt;
    const int maximum = unit == Generator::LoremUnit::words ? 2000 : unit == Generator::LoremUnit::sentences ? 200 : 20;
    const char* unitName = unit == Generator::LoremUnit::words ? "words"
        : unit == Generator::LoremUnit::sentences                 ? "sentences"
                                                                  : "paragraphs";
    if (*count < 1 || *count > maximum)
        return Generator::Refused{QStringLiteral("Placeholder text here is 1 to ") + QString::number(maximum) + u' '
            + QLatin1String(unitName)};
    return Generator::Placeholder{unit, int(*count)};
}

std::optional<Generator> GeneratorGrammar::random(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.size() > 2)
        return std::nullopt;
    QList<Reading<int64_t>> bounds;
    for (const QString& argument : arguments) {
        bounds.append(integer(argument));
        if (!bounds.last())
            return std::nullopt;
    }
    for (const auto& bound : bounds) {
        if (const auto* refusal = std::get_if<Generator::Refusal>(&*bound))
            return refusedGenerator(*refusal);
    }
    const int64_t first = std::get<int64_t>(*bounds[0]);
    if (bounds.size() == 1) {
        if (first < 1)
            return refusedGenerator("One number means 1 to that number, so it has to be 1 or more");
        return Generator::RandomNumber{1, first};
    }
    const int64_t second = std::get<int64_t>(*bounds[1]);
    return Generator::RandomNumber{std::min(first, second), std::max(first, second)};
}

std::optional<Generator> GeneratorGrammar::dice(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return Generator::Dice{1, 6};
    if (arguments.size() > 1)
        return std::nullopt;
    const QStringList pieces = arguments[0].toLower().split(u'd');
    if (pieces.size() != 2)
        return std::nullopt;
    const auto sides = wholeNumber(pieces[1]);
    if (!sides)
        return std::nullopt;
    const auto count = pieces[0].isEmpty() ? std::optional<int64_t>(1) : wholeNumber(pieces[0]);
    if (!count)
        return std::nullopt;
    if (*count < 1 || *count > 100 || *sides < 2 || *sides > 1000)
        return refusedGenerator("1 to 100 dice, each with 2 to 1000 sides");
    return Generator::Dice{int(*count), int(*sides)};
}

std::optional<Generator> GeneratorGrammar::parse(const QString& text, const QTimeZone& timeZone)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || utf8Length(trimmed) > longestGeneratorQuery)
        return std::nullopt;
    const QStringList allWords = words(trimmed);
    if (allWords.isEmpty())
        return std::nullopt;
    const QString keyword = allWords[0].toLower();
    const QStringList arguments = allWords.mid(1);

    if (arguments.isEmpty()) {
        if (auto literal = GeneratorReaders::prefixedLiteral(keyword))
            return literal;
        if (auto network = GeneratorReaders::network(keyword, false))
            return network;
    }
    if (auto conversion = GeneratorReaders::baseConversion(allWords))
        return conversion;
    if (auto range = GeneratorReaders::dayRange(allWords, timeZone))
        return range;

    const bool known = Generator::words().contains(keyword) || keyword == QLatin1String("uuid")
        || keyword == QLatin1String("now") || Generator::hashNames().contains(keyword);
    if (!known)
        return std::nullopt;
    return keywordRequest(keyword, arguments, trimmed, allWords[0], timeZone);
}

} // namespace Features::Palette
