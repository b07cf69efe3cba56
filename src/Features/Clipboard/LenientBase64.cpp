#include "Features/Clipboard/LenientBase64.h"

#include "Features/Clipboard/StrictUtf8.h"

#include <QByteArray>

namespace Features::Clipboard {

namespace {

bool isStandardBase64Character(QChar character)
{
    const char16_t c = character.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+'
        || c == u'/';
}

// The alphabet's characters in order, base64url's two read as Base64's;
// everything else skipped. Padding may only close the text: data after an
// "=" is no Base64 anyone wrote.
std::optional<QByteArray> base64Characters(QStringView text)
{
    QByteArray characters(text.size() + 3, Qt::Uninitialized);
    char* target = characters.data();
    bool padded = false;
    for (const QChar character : text) {
        char16_t unit = character.unicode();
        if (unit == u'-')
            unit = u'+';
        else if (unit == u'_')
            unit = u'/';
        if (unit == u'=') {
            padded = true;
        } else if (isStandardBase64Character(QChar(unit))) {
            if (padded)
                return std::nullopt;
            *target++ = char(unit);
        }
    }
    qsizetype count = target - characters.constData();
    // One character past a whole group carries too few bits for a byte.
    if (count % 4 == 1)
        return std::nullopt;
    while (count % 4 != 0)
        characters[count++] = '=';
    characters.truncate(count);
    return characters;
}

} // namespace

std::optional<QString> LenientBase64::decoded(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto characters = base64Characters(trimmed);
    if (!characters)
        return std::nullopt;
    const auto bytes = QByteArray::fromBase64Encoding(*characters, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty())
        return std::nullopt;
    return StrictUtf8::text(bytes.decoded);
}

} // namespace Features::Clipboard
