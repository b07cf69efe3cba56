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

// The alphabet's characters in order; everything else skipped. Padding may
// only close the text: data after an "=" is no Base64 anyone wrote.
std::optional<QByteArray> base64Characters(const QString& text)
{
    QByteArray characters;
    characters.reserve(text.size());
    bool padded = false;
    for (const QChar character : text) {
        if (character == u'=') {
            padded = true;
        } else if (isStandardBase64Character(character)) {
            if (padded)
                return std::nullopt;
            characters.append(char(character.unicode()));
        }
    }
    // One character past a whole group carries too few bits for a byte.
    if (characters.size() % 4 == 1)
        return std::nullopt;
    while (characters.size() % 4 != 0)
        characters.append('=');
    return characters;
}

} // namespace

std::optional<QString> LenientBase64::decoded(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    trimmed.replace(u'-', u'+').replace(u'_', u'/');
    const auto characters = base64Characters(trimmed);
    if (!characters)
        return std::nullopt;
    const auto bytes = QByteArray::fromBase64Encoding(*characters, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty())
        return std::nullopt;
    return StrictUtf8::text(bytes.decoded);
}

} // namespace Features::Clipboard
