#include "Features/Palette/Answers/GeneratorMakers.h"

#include "Base/Text/KeyNames.h"
#include "Features/Palette/Answers/GeneratorAnswers.h"
#include "Features/Palette/Answers/RandomDraw.h"

#include <QList>

#include <array>
#include <cmath>

namespace Features::Palette {

namespace {

constexpr int passwordAttempts = 200;

using IdentifierBytes = std::array<uint8_t, 16>;

IdentifierBytes sixteenRandomBytes(RandomDraw& draw)
{
    const QByteArray drawn = draw.bytes(16);
    IdentifierBytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(drawn[qsizetype(i)]);
    return bytes;
}

// Whole milliseconds since 1970, none before it; QDateTime holds whole
// milliseconds, so there is nothing to round.
uint64_t identifierMilliseconds(const QDateTime& now)
{
    return uint64_t(std::max<qint64>(0, now.toMSecsSinceEpoch()));
}

void writeTimestamp(IdentifierBytes& bytes, uint64_t milliseconds)
{
    for (int i = 0; i < 6; ++i)
        bytes[size_t(i)] = uint8_t(milliseconds >> (8 * (5 - i)));
}

QString crockfordText(const IdentifierBytes& bytes)
{
    unsigned __int128 value = 0;
    for (const uint8_t byte : bytes)
        value = (value << 8) | byte;
    // 130 bits with two leading zeros, in 26 groups of five from the top.
    const QString alphabet = Generator::crockford();
    QString text;
    text.reserve(26);
    for (int group = 0; group < 26; ++group)
        text.append(alphabet[qsizetype((value >> (125 - 5 * group)) & 31)]);
    return text;
}

void incrementRandomPart(IdentifierBytes& bytes)
{
    for (size_t i = 15; i >= 6; --i) {
        if (++bytes[i] != 0)
            return;
    }
}

bool hasEveryClass(const QString& password, const QStringList& classes)
{
    for (const QString& characters : classes) {
        bool found = false;
        for (const QChar c : password) {
            if (characters.contains(c)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

QString identifierDescription(Generator::IDKind kind, int length)
{
    switch (kind) {
    case Generator::IDKind::uuid4:
        return QStringLiteral("random UUID");
    case Generator::IDKind::uuid7:
        return QStringLiteral("time-ordered UUID, version 7");
    case Generator::IDKind::ulid:
        return QStringLiteral("ULID");
    case Generator::IDKind::nanoid:
        break;
    }
    return QStringLiteral("Nano ID of ") + QString::number(length) + QStringLiteral(" characters");
}

QStringList madeIdentifiers(Generator::IDKind kind, int count, int length, const QDateTime& now, RandomDraw& draw)
{
    switch (kind) {
    case Generator::IDKind::uuid7:
        return GeneratorMakers::uuid7(count, now, draw);
    case Generator::IDKind::ulid:
        return GeneratorMakers::ulid(count, now, draw);
    case Generator::IDKind::uuid4:
    case Generator::IDKind::nanoid:
        break;
    }
    QStringList made;
    for (int i = 0; i < count; ++i)
        made.append(kind == Generator::IDKind::uuid4 ? GeneratorMakers::uuid4(draw) : GeneratorMakers::nanoid(length, draw));
    return made;
}

} // namespace

QString GeneratorMakers::password(int length, bool symbols, RandomDraw& draw)
{
    QStringList classes{Generator::lowercase(), Generator::uppercase(), Generator::digits()};
    if (symbols)
        classes.append(Generator::symbols());
    const QString pool = classes.join(QString());
    for (int attempt = 0; attempt < passwordAttempts; ++attempt) {
        QString drawn;
        drawn.reserve(length);
        for (int i = 0; i < length; ++i)
            drawn.append(draw.character(pool));
        if (hasEveryClass(drawn, classes))
            return drawn;
    }
    // Only a length shorter than the number of classes gets here.
    QString drawn;
    for (const QString& characters : std::as_const(classes))
        drawn.append(draw.character(characters));
    while (drawn.size() < length)
        drawn.append(draw.character(pool));
    draw.shuffle(drawn);
    return drawn.left(length);
}

QString GeneratorMakers::hexadecimal(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QString GeneratorMakers::base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString GeneratorMakers::uuid4(RandomDraw& draw)
{
    IdentifierBytes bytes = sixteenRandomBytes(draw);
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    return GeneratorAnswers::uuidString(bytes);
}

QStringList GeneratorMakers::uuid7(int count, const QDateTime& now, RandomDraw& draw)
{
    const uint64_t milliseconds = identifierMilliseconds(now);
    // Below 2048, so a batch of at most 100 stays inside the 12 counter bits.
    const uint64_t counterStart = draw.below(2048);
    QStringList made;
    for (int i = 0; i < count; ++i) {
        IdentifierBytes bytes = sixteenRandomBytes(draw);
        writeTimestamp(bytes, milliseconds);
        const uint64_t counter = counterStart + uint64_t(i);
        bytes[6] = uint8_t((counter >> 8) | 0x70);
        bytes[7] = uint8_t(counter & 0xff);
        bytes[8] = (bytes[8] & 0x3f) | 0x80;
        made.append(GeneratorAnswers::uuidString(bytes));
    }
    return made;
}

QStringList GeneratorMakers::ulid(int count, const QDateTime& now, RandomDraw& draw)
{
    IdentifierBytes bytes = sixteenRandomBytes(draw);
    writeTimestamp(bytes, identifierMilliseconds(now));
    // The top bit clear leaves room for every increment of a batch.
    bytes[6] &= 0x7f;
    QStringList made;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            incrementRandomPart(bytes);
        made.append(crockfordText(bytes));
    }
    return made;
}

QString GeneratorMakers::nanoid(int length, RandomDraw& draw)
{
    const QString alphabet = Generator::nanoidAlphabet();
    QString made;
    made.reserve(length);
    for (int i = 0; i < length; ++i)
        made.append(draw.character(alphabet));
    return made;
}

GeneratorAnswer GeneratorMakers::identifiers(
    Generator::IDKind kind, int count, int length, const QDateTime& now, RandomDraw& draw)
{
    const QStringList made = madeIdentifiers(kind, count, length, now, draw);
    const QString description = identifierDescription(kind, length);
    GeneratorAnswer::Line line{QStringLiteral("id.") + Generator::rawValue(kind), {}, {}, made.join(u'\n'), {}, {}};
    if (made.size() == 1) {
        line.title = made.first();
        line.subtitle = QStringLiteral("A new ") + description + QStringLiteral("   Return copies it");
    } else {
        line.title = made.value(0) + QStringLiteral("  and ") + QString::number(made.size() - 1) + QStringLiteral(" more");
        line.subtitle = QString::number(made.size()) + QStringLiteral(" of them, one per line: ") + description
            + QStringLiteral("   Return copies them all");
    }
    if (kind == Generator::IDKind::uuid4 || kind == Generator::IDKind::uuid7) {
        line.subtitle += QStringLiteral(", ") + Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")) + QStringLiteral(" in upper case");
        line.alternate = GeneratorAnswer::Alternate{QStringLiteral("Copy in Upper Case"), line.copies.toUpper()};
    }
    return {QStringLiteral("number"), {line}, false};
}

} // namespace Features::Palette
