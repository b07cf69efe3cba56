#include "FuzzTarget.h"

#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Answers/JsonWebToken.h"

#include <QTimeZone>

// Typed or selected text read by the developer tools, and the same bytes as
// the header and the payload of a token, which reach the JSON reader through
// base64url.
TESSARY_FUZZ_TARGET(DeveloperTools)
{
    using Features::Palette::DevTool;
    using Features::Palette::JsonWebToken;
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    if (const auto reading = DevTool::parse(text, QTimeZone::utc())) {
        if (const auto* digest = reading->as<DevTool::Digest>())
            DevTool::digest(digest->kind, digest->text.value_or(QString()));
    }
    DevTool::colour(text.toLower());
    DevTool::date(text, QTimeZone(3600 * 5 + 1800));

    const QString segment =
        QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const QString otherSegment = QStringLiteral("eyJhbGciOiJub25lIn0"); // {"alg":"none"}
    JsonWebToken::decode(otherSegment + u'.' + segment + u'.');
    JsonWebToken::decode(segment + u'.' + otherSegment + u'.');
    return 0;
}
