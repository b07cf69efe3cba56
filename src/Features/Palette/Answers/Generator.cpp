#include "Features/Palette/Answers/Generator.h"

#include "Features/Palette/Answers/GeneratorGrammar.h"

#include <QTimeZone>

namespace Features::Palette {

std::optional<Generator> Generator::parse(const QString& text, const QTimeZone& timeZone)
{
    return GeneratorGrammar::parse(text, timeZone);
}

const QSet<QString>& Generator::words()
{
    static const QSet<QString> keywords{QStringLiteral("password"), QStringLiteral("token"), QStringLiteral("secret"),
        QStringLiteral("guid"), QStringLiteral("uuid7"), QStringLiteral("uuidv7"), QStringLiteral("ulid"),
        QStringLiteral("nanoid"), QStringLiteral("camel"), QStringLiteral("pascal"), QStringLiteral("snake"),
        QStringLiteral("kebab"), QStringLiteral("constant"), QStringLiteral("slug"), QStringLiteral("lorem"),
        QStringLiteral("days"), QStringLiteral("sha512"), QStringLiteral("sha384"), QStringLiteral("crc32"),
        QStringLiteral("http"), QStringLiteral("chmod"), QStringLiteral("cidr"), QStringLiteral("random"),
        QStringLiteral("dice"), QStringLiteral("coin")};
    return keywords;
}

const QHash<QString, Generator::HashKind>& Generator::hashNames()
{
    static const QHash<QString, HashKind> names{{QStringLiteral("sha512"), HashKind::sha512},
        {QStringLiteral("sha-512"), HashKind::sha512}, {QStringLiteral("sha384"), HashKind::sha384},
        {QStringLiteral("sha-384"), HashKind::sha384}, {QStringLiteral("crc32"), HashKind::crc32},
        {QStringLiteral("crc-32"), HashKind::crc32}};
    return names;
}

QString Generator::rawValue(IDKind kind)
{
    switch (kind) {
    case IDKind::uuid4:
        return QStringLiteral("uuid4");
    case IDKind::uuid7:
        return QStringLiteral("uuid7");
    case IDKind::ulid:
        return QStringLiteral("ulid");
    case IDKind::nanoid:
        break;
    }
    return QStringLiteral("nanoid");
}

const QList<Generator::NumberBase>& Generator::allNumberBases()
{
    static const QList<NumberBase> bases{
        NumberBase::decimal, NumberBase::hexadecimal, NumberBase::binary, NumberBase::octal};
    return bases;
}

int Generator::radix(NumberBase base)
{
    switch (base) {
    case NumberBase::decimal:
        return 10;
    case NumberBase::hexadecimal:
        return 16;
    case NumberBase::binary:
        return 2;
    case NumberBase::octal:
        break;
    }
    return 8;
}

QString Generator::name(NumberBase base)
{
    switch (base) {
    case NumberBase::decimal:
        return QStringLiteral("decimal");
    case NumberBase::hexadecimal:
        return QStringLiteral("hexadecimal");
    case NumberBase::binary:
        return QStringLiteral("binary");
    case NumberBase::octal:
        break;
    }
    return QStringLiteral("octal");
}

QString Generator::prefix(NumberBase base)
{
    switch (base) {
    case NumberBase::decimal:
        return {};
    case NumberBase::hexadecimal:
        return QStringLiteral("0x");
    case NumberBase::binary:
        return QStringLiteral("0b");
    case NumberBase::octal:
        break;
    }
    return QStringLiteral("0o");
}

std::optional<Generator::NumberBase> Generator::baseNamed(const QString& lowerCaseName)
{
    for (const NumberBase base : allNumberBases()) {
        if (lowerCaseName == name(base) || lowerCaseName == name(base).left(3))
            return base;
    }
    return std::nullopt;
}

} // namespace Features::Palette
