#pragma once

#include "Base/Text/CodeCase.h"
#include "Features/Palette/Answers/FileMode.h"
#include "Features/Palette/Answers/GeneratorAnswer.h"
#include "Features/Palette/Answers/IPv4Network.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

class QTimeZone;

namespace Features::Palette {

// One generator request typed into the palette: a password, identifiers, a
// number in other bases, a day count, a network... or a refusal saying what is
// allowed. Parsing is a pure function of the text and the person's calendar
// (the Gregorian calendar in a time zone); it draws no random value.
class Generator {
public:
    enum class IDKind { uuid4, uuid7, ulid, nanoid };
    enum class LoremUnit { words, sentences, paragraphs };
    enum class NowFormat { iso, utc, milliseconds };
    enum class HashKind { sha512, sha384, crc32 };
    enum class NumberBase { decimal, hexadecimal, binary, octal };

    using Answer = GeneratorAnswer;
    using FileMode = Palette::FileMode;
    using IPv4Network = Palette::IPv4Network;

    // What an argument reader refuses with.
    struct Refusal {
        QString sentence;
        bool operator==(const Refusal&) const = default;
    };

    struct DayQuestion {
        enum class Kind { until, since, between };
        Kind kind = Kind::until;
        QDateTime first;
        QDateTime second; // only for `between`

        static DayQuestion until(const QDateTime& date) { return {Kind::until, date, {}}; }
        static DayQuestion since(const QDateTime& date) { return {Kind::since, date, {}}; }
        static DayQuestion between(const QDateTime& from, const QDateTime& to) { return {Kind::between, from, to}; }
        bool operator==(const DayQuestion&) const = default;
    };

    // The request kinds, one payload each.
    struct Refused {
        QString sentence;
        bool operator==(const Refused&) const = default;
    };
    struct Password {
        int length = 0;
        bool operator==(const Password&) const = default;
    };
    struct Token {
        int bytes = 0;
        bool operator==(const Token&) const = default;
    };
    struct Secret {
        int bytes = 0;
        bool operator==(const Secret&) const = default;
    };
    struct Identifiers {
        IDKind kind = IDKind::uuid4;
        int count = 1;
        int length = 0; // characters of each Nano ID; 0 for the other kinds
        bool operator==(const Identifiers&) const = default;
    };
    struct InBases {
        uint64_t value = 0;
        std::optional<NumberBase> target; // all four bases when absent
        bool operator==(const InBases&) const = default;
    };
    struct CaseStyle {
        Base::CodeCase style = Base::CodeCase::Style::camel;
        QString text; // as typed, not converted
        bool operator==(const CaseStyle&) const = default;
    };
    struct Placeholder {
        LoremUnit unit = LoremUnit::words;
        int count = 0;
        bool operator==(const Placeholder&) const = default;
    };
    struct Now {
        NowFormat format = NowFormat::iso;
        bool operator==(const Now&) const = default;
    };
    struct Days {
        DayQuestion question;
        bool operator==(const Days&) const = default;
    };
    struct Digest {
        HashKind kind = HashKind::sha512;
        std::optional<QString> text; // absent: the digest of the copied text
        bool operator==(const Digest&) const = default;
    };
    struct HttpCode {
        int code = 0;
        bool operator==(const HttpCode&) const = default;
    };
    struct Permissions {
        FileMode mode;
        bool typedAsDigits = false;
        bool operator==(const Permissions&) const = default;
    };
    struct NetworkRange {
        IPv4Network network;
        bool operator==(const NetworkRange&) const = default;
    };
    struct RandomNumber {
        int64_t low = 0;
        int64_t high = 0;
        bool operator==(const RandomNumber&) const = default;
    };
    struct Dice {
        int count = 1;
        int sides = 6;
        bool operator==(const Dice&) const = default;
    };
    struct Coin {
        bool operator==(const Coin&) const = default;
    };

    using Request = std::variant<Refused, Password, Token, Secret, Identifiers, InBases, CaseStyle, Placeholder, Now, Days,
        Digest, HttpCode, Permissions, NetworkRange, RandomNumber, Dice, Coin>;

    template <typename Kind>
        requires std::is_constructible_v<Request, Kind>
    Generator(Kind kind) : m_request(std::move(kind))
    {
    }

    const Request& request() const { return m_request; }
    template <typename Kind>
    const Kind* as() const
    {
        return std::get_if<Kind>(&m_request);
    }

    // None when the text is not a generator request at all.
    static std::optional<Generator> parse(const QString& text, const QTimeZone& timeZone);

    // The 25 keywords that gate the parser; automation keywords may not use them.
    static const QSet<QString>& words();
    // "sha512", "sha-512", "sha384", "sha-384", "crc32", "crc-32".
    static const QHash<QString, HashKind>& hashNames();

    static QString rawValue(IDKind kind);
    static const QList<NumberBase>& allNumberBases();
    static int radix(NumberBase base);
    static QString name(NumberBase base);   // "hexadecimal"
    static QString prefix(NumberBase base); // "0x"; empty for decimal
    // "dec"/"decimal", "hex"/"hexadecimal", "bin"/"binary", "oct"/"octal".
    static std::optional<NumberBase> baseNamed(const QString& lowerCaseName);

    // The alphabets the random producers and the hexadecimal texts draw from.
    static QString lowercase() { return QStringLiteral("abcdefghijklmnopqrstuvwxyz"); }
    static QString uppercase() { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }
    static QString digits() { return QStringLiteral("0123456789"); }
    static QString symbols() { return QStringLiteral("!@#%^&*-_=+?"); }
    static QString hexDigits() { return QStringLiteral("0123456789abcdef"); }
    static QString crockford() { return QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ"); }
    static QString nanoidAlphabet()
    {
        return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-");
    }

    bool operator==(const Generator&) const = default;

private:
    Request m_request;
};

} // namespace Features::Palette
