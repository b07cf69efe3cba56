#include "Features/Palette/Answers/DevTool.h"

#include "Base/Log/Log.h"
#include "Features/Palette/Answers/DateTextReader.h"
#include "Platform/System/LoadedLibrary.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTimeZone>

#include <array>
#include <charconv>
#include <cmath>

#include <openssl/evp.h>

namespace Features::Palette {

namespace {

constexpr qsizetype longestDevToolText = 19999; // characters as a person counts them

qsizetype devToolGraphemesUpTo(QStringView text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype characters = 0;
    while (characters <= limit && finder.toNextBoundary() != -1)
        ++characters;
    return characters;
}

// Counted as grapheme clusters, but only where the UTF-16 length leaves doubt.
// A long text is first counted in a prefix: its boundaries are the whole
// text's but for the last cluster, which the cut may split in two at most once,
// so more than `limit` there means more than `limit` in the whole.
bool hasAtMostCharacters(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return true;
    // Two units below the combining marks (and not CR LF) always stand apart:
    // a text that starts with enough of them is over at once.
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype apart = 0;
    while (apart <= limit && apart + 1 < text.size() && units[apart] < 0x300 && units[apart] != u'\r'
           && units[apart + 1] < 0x300)
        ++apart;
    if (apart > limit)
        return false;
    const qsizetype prefix = 2 * (limit + 1);
    if (text.size() > prefix && devToolGraphemesUpTo(QStringView(text).left(prefix), limit) > limit)
        return false;
    return devToolGraphemesUpTo(text, limit) <= limit;
}

// A decimal number as written in a colour: ASCII only, whatever the locale.
std::optional<double> colourComponent(QStringView text)
{
    QByteArray bytes = text.toLatin1();
    if (bytes.size() != text.size() || bytes.isEmpty())
        return std::nullopt;
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (error != std::errc() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

// prefix + "(" + three comma-separated numbers + ")"; "%" dropped, empty pieces skipped.
std::optional<std::array<double, 3>> colourNumbers(const QString& text, QLatin1String prefix)
{
    if (!text.startsWith(prefix) || !QStringView(text).mid(prefix.size()).startsWith(u'(') || !text.endsWith(u')'))
        return std::nullopt;
    const qsizetype start = prefix.size() + 1;
    if (text.size() - 1 < start)
        return std::nullopt;
    const QStringList pieces = text.mid(start, text.size() - 1 - start).split(u',', Qt::SkipEmptyParts);
    if (pieces.size() != 3)
        return std::nullopt;
    std::array<double, 3> numbers{};
    for (qsizetype i = 0; i < 3; ++i) {
        QString piece = pieces[i];
        while (!piece.isEmpty() && (piece.front() == u' ' || piece.front() == u'\t'))
            piece.remove(0, 1);
        while (!piece.isEmpty() && (piece.back() == u' ' || piece.back() == u'\t'))
            piece.chop(1);
        piece.remove(u'%');
        const auto number = colourComponent(piece);
        if (!number)
            return std::nullopt;
        numbers[size_t(i)] = *number;
    }
    return numbers;
}

bool isColourComponentWithin(double value, double low, double high)
{
    return value >= low && value <= high; // false for NaN
}

std::optional<DevTool> hexadecimalColour(QStringView digits)
{
    if (digits.size() != 3 && digits.size() != 6)
        return std::nullopt;
    QByteArray widened;
    for (const QChar character : digits) {
        const bool hex = (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f')
            || (character >= u'A' && character <= u'F');
        if (!hex)
            return std::nullopt;
        widened.append(char(character.unicode()));
        if (digits.size() == 3)
            widened.append(char(character.unicode()));
    }
    uint32_t value = 0;
    std::from_chars(widened.constData(), widened.constData() + widened.size(), value, 16);
    return DevTool::Colour{((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0};
}

// libcrypto's one-shot digests, opened by the first digest asked for; its
// SHA code uses the processor's SHA instructions where Qt's does not.
struct DevToolDigestFunctions {
    Platform::LoadedLibrary::Function<&EVP_sha256> sha256;
    Platform::LoadedLibrary::Function<&EVP_sha1> sha1;
    Platform::LoadedLibrary::Function<&EVP_md5> md5;
    Platform::LoadedLibrary::Function<&EVP_Digest> digest;
};

const DevToolDigestFunctions* devToolDigestFunctions()
{
    return Platform::LoadedLibrary::functions<DevToolDigestFunctions>(TESSARY_CRYPTO_SONAME, Base::Log::app());
}

} // namespace

std::optional<DevTool> DevTool::parse(const QString& text)
{
    return parse(text, QTimeZone::systemTimeZone());
}

std::optional<DevTool> DevTool::parse(const QString& text, const QTimeZone& timeZone)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !hasAtMostCharacters(trimmed, longestDevToolText))
        return std::nullopt;
    const QString lower = trimmed.toLower();

    const QStringView candidate = lower.startsWith(QLatin1String("jwt ")) ? QStringView(trimmed).mid(4) : QStringView(trimmed);
    if (auto token = jwt(candidate))
        return Token{*token};
    if (lower == QLatin1String("uuid") || lower == QLatin1String("guid") || lower == QLatin1String("new uuid"))
        return Uuid{};
    if (lower == QLatin1String("now") || lower == QLatin1String("timestamp") || lower == QLatin1String("unix")
        || lower == QLatin1String("epoch") || lower == QLatin1String("unix time"))
        return Now{};
    if (auto digestRequest = hash(trimmed))
        return digestRequest;
    if (auto colourReading = colour(lower))
        return colourReading;
    if (auto time = timestamp(trimmed))
        return time;
    if (auto written = date(trimmed, timeZone))
        return Date{*written};
    return std::nullopt;
}

QString DevTool::rawValue(HashKind kind)
{
    switch (kind) {
    case HashKind::sha256:
        return QStringLiteral("sha256");
    case HashKind::sha1:
        return QStringLiteral("sha1");
    case HashKind::md5:
        break;
    }
    return QStringLiteral("md5");
}

QString DevTool::digest(HashKind kind, const QString& text)
{
    return digestOfUtf8(kind, text.toUtf8());
}

QString DevTool::digestOfUtf8(HashKind kind, QByteArrayView utf8)
{
    if (const DevToolDigestFunctions* crypto = devToolDigestFunctions()) {
        const EVP_MD* method = kind == HashKind::sha256 ? crypto->sha256()
            : kind == HashKind::sha1                    ? crypto->sha1()
                                                        : crypto->md5();
        unsigned char value[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (method && crypto->digest(utf8.data(), size_t(utf8.size()), value, &length, method, nullptr) == 1) {
            static constexpr char16_t hexDigits[] = u"0123456789abcdef";
            QString hex(qsizetype(length) * 2, Qt::Uninitialized);
            char16_t* out = reinterpret_cast<char16_t*>(hex.data());
            for (unsigned int index = 0; index < length; ++index) {
                *out++ = hexDigits[value[index] >> 4];
                *out++ = hexDigits[value[index] & 15];
            }
            return hex;
        }
    }
    return digestOfUtf8WithQt(kind, utf8);
}

QString DevTool::digestOfUtf8WithQt(HashKind kind, QByteArrayView utf8)
{
    QCryptographicHash::Algorithm algorithm = QCryptographicHash::Md5;
    if (kind == HashKind::sha256)
        algorithm = QCryptographicHash::Sha256;
    else if (kind == HashKind::sha1)
        algorithm = QCryptographicHash::Sha1;
    return QString::fromLatin1(QCryptographicHash::hash(utf8, algorithm).toHex());
}

std::optional<DevTool::JWT> DevTool::jwt(QStringView text)
{
    return JsonWebToken::decode(text);
}

std::optional<DevTool> DevTool::hash(const QString& text)
{
    const qsizetype space = text.indexOf(u' ');
    QString firstWord = (space < 0 ? text : text.left(space)).toLower();
    firstWord.remove(u'-');
    for (const HashKind kind : {HashKind::sha256, HashKind::sha1, HashKind::md5}) {
        if (firstWord != rawValue(kind))
            continue;
        const QString rest = space < 0 ? QString() : text.mid(space + 1);
        return Digest{kind, rest.isEmpty() ? std::nullopt : std::optional<QString>(rest)};
    }
    return std::nullopt;
}

std::optional<DevTool> DevTool::colour(const QString& lowerCaseText)
{
    if (lowerCaseText.startsWith(u'#'))
        return hexadecimalColour(QStringView(lowerCaseText).mid(1));
    if (const auto numbers = colourNumbers(lowerCaseText, QLatin1String("rgb"))) {
        const auto [red, green, blue] = *numbers;
        if (isColourComponentWithin(red, 0, 255) && isColourComponentWithin(green, 0, 255) && isColourComponentWithin(blue, 0, 255))
            return Colour{red / 255.0, green / 255.0, blue / 255.0};
    }
    if (const auto numbers = colourNumbers(lowerCaseText, QLatin1String("hsl"))) {
        const auto [hue, saturation, lightness] = *numbers;
        if (isColourComponentWithin(hue, 0, 360) && isColourComponentWithin(saturation, 0, 100) && isColourComponentWithin(lightness, 0, 100))
            return rgb(hue, saturation / 100.0, lightness / 100.0);
    }
    return std::nullopt;
}

DevTool::Colour DevTool::rgb(double hue, double saturation, double lightness)
{
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double sector = std::fmod(hue, 360.0) / 60.0;
    const double sectorModTwo = sector - 2 * std::trunc(sector / 2);
    const double second = chroma * (1 - std::abs(sectorModTwo - 1));
    const double match = lightness - chroma / 2;
    double red = 0;
    double green = 0;
    double blue = 0;
    if (sector < 1) {
        red = chroma, green = second;
    } else if (sector < 2) {
        red = second, green = chroma;
    } else if (sector < 3) {
        green = chroma, blue = second;
    } else if (sector < 4) {
        green = second, blue = chroma;
    } else if (sector < 5) {
        red = second, blue = chroma;
    } else {
        red = chroma, blue = second;
    }
    return {red + match, green + match, blue + match};
}

std::optional<DevTool> DevTool::timestamp(const QString& text)
{
    if (text.size() != 10 && text.size() != 13)
        return std::nullopt;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
    }
    const QByteArray digits = text.toLatin1();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    const bool milliseconds = text.size() == 13;
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(milliseconds ? value : value * 1000, Qt::UTC);
    if (!DateTextReader::isWithinSpan(date))
        return std::nullopt;
    return Timestamp{date, milliseconds};
}

std::optional<QDateTime> DevTool::date(const QString& text, const QTimeZone& timeZone)
{
    return DateTextReader::read(text, timeZone);
}

} // namespace Features::Palette
