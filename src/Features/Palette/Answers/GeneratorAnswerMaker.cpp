#include "Features/Palette/Answers/GeneratorAnswerMaker.h"

#include "Base/Text/KeyNames.h"
#include "Features/Palette/Answers/AnswerText.h"
#include "Features/Palette/Answers/GeneratorAnswers.h"
#include "Features/Palette/Answers/GeneratorMakers.h"
#include "Features/Palette/Answers/HttpStatus.h"
#include "Features/Palette/Answers/Lorem.h"
#include "Features/Palette/Answers/RandomDraw.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace Features::Palette {

namespace {

const QString generatorNotKeptHint = QStringLiteral(" \u00b7 Not kept in clipboard history   Return copies it");
const QString generatorReturnHint = QStringLiteral("   Return copies it");

GeneratorAnswer generatorSingleLine(const QString& symbol, GeneratorAnswer::Line line, bool secret = false)
{
    return {symbol, {std::move(line)}, secret};
}

GeneratorAnswer passwordAnswer(int length, RandomDraw& draw)
{
    const QString withSymbols = GeneratorMakers::password(length, true, draw);
    const QString plain = GeneratorMakers::password(length, false, draw);
    const QString n = QString::number(length);
    GeneratorAnswer::Line first{QStringLiteral("password"), withSymbols,
        n + QStringLiteral(" characters with symbols") + generatorNotKeptHint + QStringLiteral(", ") + Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")) + QStringLiteral(" copies the one below"),
        withSymbols, GeneratorAnswer::Alternate{QStringLiteral("Copy the One Without Symbols"), plain}, {}};
    GeneratorAnswer::Line second{QStringLiteral("password.plain"), plain,
        n + QStringLiteral(" letters and digits") + generatorNotKeptHint, plain, {}, {}};
    return {QStringLiteral("key"), {first, second}, true};
}

GeneratorAnswer randomBytesAnswer(const QString& key, const QString& text, int bytes, const QString& encoding)
{
    return generatorSingleLine(QStringLiteral("key"),
        {key, text,
            QString::number(bytes) + QStringLiteral(" random bytes as ") + QString::number(text.size()) + u' ' + encoding
                + QStringLiteral(" characters") + generatorNotKeptHint,
            text, {}, {}},
        true);
}

QString generatorCaseLabel(Base::CodeCase codeCase)
{
    switch (codeCase.style()) {
    case Base::CodeCase::Style::camel: return QStringLiteral("camelCase");
    case Base::CodeCase::Style::pascal: return QStringLiteral("PascalCase");
    case Base::CodeCase::Style::snake: return QStringLiteral("snake_case");
    case Base::CodeCase::Style::kebab: return QStringLiteral("kebab-case");
    case Base::CodeCase::Style::constant: return QStringLiteral("CONSTANT_CASE");
    case Base::CodeCase::Style::slug: break;
    }
    return QStringLiteral("URL slug");
}

GeneratorAnswer codeCaseAnswer(const Generator::CaseStyle& request)
{
    const QString converted = request.style.convert(request.text);
    return generatorSingleLine(QStringLiteral("textformat"),
        {QStringLiteral("case.") + request.style.rawValue(), converted, generatorCaseLabel(request.style) + generatorReturnHint,
            converted, {}, {}});
}

QString loremUnitName(Generator::LoremUnit unit)
{
    switch (unit) {
    case Generator::LoremUnit::words: return QStringLiteral("words");
    case Generator::LoremUnit::sentences: return QStringLiteral("sentences");
    case Generator::LoremUnit::paragraphs: break;
    }
    return QStringLiteral("paragraphs");
}

GeneratorAnswer loremAnswer(const Generator::Placeholder& request)
{
    const QString text = Lorem::text(request.unit, request.count);
    QString unit = loremUnitName(request.unit);
    if (request.count == 1)
        unit.chop(1);
    QString subtitle = QString::number(request.count) + u' ' + unit + QStringLiteral(", ");
    const qsizetype words = text.split(QRegularExpression(QStringLiteral("[ \\n\\r]")), Qt::SkipEmptyParts).size();
    if (words != request.count)
        subtitle += QString::number(words) + QStringLiteral(" words, ");
    subtitle += QString::number(AnswerText::characterCount(text)) + QStringLiteral(" characters") + generatorReturnHint;
    QString title = AnswerText::leading(text, 90);
    title.replace(u'\n', u' ');
    return generatorSingleLine(QStringLiteral("text.alignleft"), {QStringLiteral("lorem"), title, subtitle, text, {}, {}});
}

QString generatorHashKindName(Generator::HashKind kind)
{
    switch (kind) {
    case Generator::HashKind::sha512: return QStringLiteral("SHA-512");
    case Generator::HashKind::sha384: return QStringLiteral("SHA-384");
    case Generator::HashKind::crc32: break;
    }
    return QStringLiteral("CRC-32");
}

GeneratorAnswer digestAnswer(const Generator::Digest& request, const std::optional<QString>& copiedText)
{
    const QString kind = generatorHashKindName(request.kind);
    const QString symbol = QStringLiteral("number.square");
    if (!request.text && !copiedText)
        return generatorSingleLine(symbol,
            {QStringLiteral("hash"), kind + QStringLiteral(" of the copied text"), {}, {}, {}, QStringLiteral("Nothing is copied")});
    const QString text = request.text.value_or(copiedText.value_or(QString()));
    const QString description = request.text
        ? QStringLiteral("of \u201c") + AnswerText::leading(text, 40) + QStringLiteral("\u201d")
        : QStringLiteral("of the copied text, ") + QString::number(AnswerText::characterCount(text)) + QStringLiteral(" characters");
    const QString digest = GeneratorAnswers::digest(request.kind, text);
    return generatorSingleLine(symbol, {QStringLiteral("hash"), digest, kind + u' ' + description + generatorReturnHint, digest, {}, {}});
}

GeneratorAnswer httpStatusAnswer(int code)
{
    const QString symbol = QStringLiteral("network");
    const auto entry = HttpStatus::table().constFind(code);
    if (entry == HttpStatus::table().constEnd())
        return generatorSingleLine(symbol,
            {QStringLiteral("http"), QString::number(code) + QStringLiteral(" is not a registered HTTP status code"), {}, {}, {},
                QStringLiteral("Not in the IANA registry")});
    const QString title = QString::number(code) + u' ' + entry->phrase;
    return generatorSingleLine(symbol,
        {QStringLiteral("http"), title, entry->meaning + generatorReturnHint, title,
            GeneratorAnswer::Alternate{QStringLiteral("Copy the Reason Phrase"), entry->phrase}, {}});
}

GeneratorAnswer fileModeAnswer(const Generator::Permissions& request)
{
    const QString explanation = request.mode.explanation();
    const QString subtitle = explanation + generatorReturnHint;
    const QString symbol = QStringLiteral("lock.doc");
    if (request.typedAsDigits) {
        const QString symbolic = request.mode.symbolic();
        return generatorSingleLine(symbol,
            {QStringLiteral("chmod"), symbolic, subtitle, symbolic,
                GeneratorAnswer::Alternate{QStringLiteral("Copy the Explanation"), explanation}, {}});
    }
    const QString octal = QStringLiteral("%1").arg(request.mode.bits, 3, 8, QLatin1Char('0'));
    return generatorSingleLine(symbol,
        {QStringLiteral("chmod"), octal, subtitle, octal,
            GeneratorAnswer::Alternate{QStringLiteral("Copy as a Command"), QStringLiteral("chmod ") + octal}, {}});
}

GeneratorAnswer randomNumberAnswer(const Generator::RandomNumber& request, RandomDraw& draw)
{
    const QString number = QString::number(draw.between(request.low, request.high));
    return generatorSingleLine(QStringLiteral("dice"),
        {QStringLiteral("random"), number,
            QStringLiteral("A whole number from ") + QString::number(request.low) + QStringLiteral(" to ")
                + QString::number(request.high) + QStringLiteral(", each as likely as the next") + generatorReturnHint,
            number, {}, {}});
}

GeneratorAnswer diceAnswer(const Generator::Dice& request, RandomDraw& draw)
{
    QStringList rolls;
    qint64 total = 0;
    for (int i = 0; i < request.count; ++i) {
        const qint64 roll = 1 + qint64(draw.below(uint64_t(request.sides)));
        total += roll;
        rolls.append(QString::number(roll));
    }
    const QString symbol = QStringLiteral("dice");
    if (request.count == 1)
        return generatorSingleLine(symbol,
            {QStringLiteral("dice"), rolls.first(),
                QStringLiteral("One die with ") + QString::number(request.sides) + QStringLiteral(" sides") + generatorReturnHint,
                rolls.first(), {}, {}});
    const QString sum = QString::number(total);
    return generatorSingleLine(symbol,
        {QStringLiteral("dice"), QStringLiteral("Total ") + sum,
            QString::number(request.count) + u'd' + QString::number(request.sides) + QStringLiteral(": ")
                + rolls.join(QStringLiteral(" + ")) + QStringLiteral("   Return copies the total"),
            sum, GeneratorAnswer::Alternate{QStringLiteral("Copy Each Die"), rolls.join(u' ')}, {}});
}

GeneratorAnswer coinAnswer(RandomDraw& draw)
{
    const QString side = (draw.word() >> 17) & 1 ? QStringLiteral("Tails") : QStringLiteral("Heads");
    return generatorSingleLine(QStringLiteral("circle.lefthalf.filled"),
        {QStringLiteral("coin"), side, QStringLiteral("One flip of a fair coin   Return copies it"), side, {}, {}});
}

} // namespace

GeneratorAnswer GeneratorAnswerMaker::answer(const Generator& request, RandomDraw& draw, const QDateTime& now,
    const QTimeZone& timeZone, const std::optional<QString>& copiedText)
{
    if (const auto* refused = request.as<Generator::Refused>())
        return generatorSingleLine(QStringLiteral("exclamationmark.circle"),
            {QStringLiteral("refused"), refused->sentence, {}, {}, {}, QStringLiteral("Out of range")});
    if (const auto* password = request.as<Generator::Password>())
        return passwordAnswer(password->length, draw);
    if (const auto* token = request.as<Generator::Token>())
        return randomBytesAnswer(
            QStringLiteral("token"), GeneratorMakers::hexadecimal(draw.bytes(token->bytes)), token->bytes, QStringLiteral("hex"));
    if (const auto* secret = request.as<Generator::Secret>())
        return randomBytesAnswer(QStringLiteral("secret"), GeneratorMakers::base64url(draw.bytes(secret->bytes)),
            secret->bytes, QStringLiteral("base64url"));
    if (const auto* identifiers = request.as<Generator::Identifiers>())
        return GeneratorMakers::identifiers(identifiers->kind, identifiers->count, identifiers->length, now, draw);
    if (const auto* number = request.as<Generator::InBases>())
        return GeneratorAnswers::baseAnswer(number->value, number->target);
    if (const auto* style = request.as<Generator::CaseStyle>())
        return codeCaseAnswer(*style);
    if (const auto* placeholder = request.as<Generator::Placeholder>())
        return loremAnswer(*placeholder);
    if (const auto* time = request.as<Generator::Now>())
        return GeneratorAnswers::nowAnswer(time->format, now, timeZone);
    if (const auto* days = request.as<Generator::Days>())
        return GeneratorAnswers::daysAnswer(days->question, now, timeZone);
    if (const auto* digest = request.as<Generator::Digest>())
        return digestAnswer(*digest, copiedText);
    if (const auto* status = request.as<Generator::HttpCode>())
        return httpStatusAnswer(status->code);
    if (const auto* mode = request.as<Generator::Permissions>())
        return fileModeAnswer(*mode);
    if (const auto* range = request.as<Generator::NetworkRange>())
        return range->network.answer();
    if (const auto* number = request.as<Generator::RandomNumber>())
        return randomNumberAnswer(*number, draw);
    if (const auto* dice = request.as<Generator::Dice>())
        return diceAnswer(*dice, draw);
    return coinAnswer(draw);
}

bool GeneratorAnswerMaker::isRandom(const Generator& request)
{
    return request.as<Generator::Password>() || request.as<Generator::Token>() || request.as<Generator::Secret>()
        || request.as<Generator::Identifiers>() || request.as<Generator::RandomNumber>() || request.as<Generator::Dice>()
        || request.as<Generator::Coin>();
}

} // namespace Features::Palette
