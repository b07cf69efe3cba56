#pragma once

#include "Features/Palette/Answers/JsonWebToken.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

class QTimeZone;

namespace Features::Palette {

// One reading of a small developer input typed into the palette or selected
// elsewhere: a token, a digest request, a colour, a Unix time, a date, "now"
// or "uuid". Pure: no state, no settings, nothing read from outside but the
// text.
class DevTool {
public:
    using JWT = JsonWebToken; // its signature is never verified; see JsonWebToken::unverifiedNote

    enum class HashKind { sha256, sha1, md5 };

    struct Token {
        JWT token;
        bool operator==(const Token&) const = default;
    };
    struct Timestamp {
        QDateTime date;
        bool milliseconds = false; // written as 13 digits rather than 10
        bool operator==(const Timestamp&) const = default;
    };
    struct Date {
        QDateTime date;
        bool operator==(const Date&) const = default;
    };
    struct Digest {
        HashKind kind = HashKind::sha256;
        std::optional<QString> text; // none: the caller digests the copied or selected text
        bool operator==(const Digest&) const = default;
    };
    struct Colour {
        double red = 0; // 0 to 1, as are green and blue
        double green = 0;
        double blue = 0;
        bool operator==(const Colour&) const = default;
    };
    struct Now {
        bool operator==(const Now&) const = default;
    };
    struct Uuid {
        bool operator==(const Uuid&) const = default;
    };

    using Reading = std::variant<Token, Timestamp, Date, Digest, Colour, Now, Uuid>;

    template <typename Kind>
        requires std::is_constructible_v<Reading, Kind>
    DevTool(Kind kind) : m_reading(std::move(kind))
    {
    }

    const Reading& reading() const { return m_reading; }
    template <typename Kind>
    const Kind* as() const
    {
        return std::get_if<Kind>(&m_reading);
    }

    // Dates without an offset are read in the system's time zone.
    static std::optional<DevTool> parse(const QString& text);
    static std::optional<DevTool> parse(const QString& text, const QTimeZone& timeZone);

    // Lower-case hexadecimal of the text's UTF-8 bytes: 64, 40 or 32 digits.
    static QString digest(HashKind kind, const QString& text);
    // The same of text already in UTF-8.
    static QString digestOfUtf8(HashKind kind, QByteArrayView utf8);
    // The same through Qt, where libcrypto does not load.
    static QString digestOfUtf8WithQt(HashKind kind, QByteArrayView utf8);
    static QString rawValue(HashKind kind);

    static std::optional<JWT> jwt(QStringView text);
    static std::optional<DevTool> hash(const QString& text);
    static std::optional<DevTool> colour(const QString& lowerCaseText);
    static std::optional<DevTool> timestamp(const QString& text);
    static std::optional<QDateTime> date(const QString& text, const QTimeZone& timeZone);
    static Colour rgb(double hue, double saturation, double lightness);

    bool operator==(const DevTool&) const = default;

private:
    Reading m_reading;
};

} // namespace Features::Palette
