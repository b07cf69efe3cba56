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

// Whether the bytes hold a sequence no UTF-8 has: a stray continuation byte,
// a byte UTF-8 never uses, or a lead byte without its continuations. A
// sequence the end may have cut short is not judged.
bool breaksUtf8(const QByteArray& bytes)
{
    const auto* const units = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype index = 0; index < size;) {
        const unsigned char lead = units[index];
        const int length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0)
            return true;
        for (int next = 1; next < length; ++next) {
            if (index + next >= size)
                return false;
            if ((units[index + next] & 0xC0) != 0x80)
                return true;
        }
        index += length;
    }
    return false;
}

// The first whole groups of the alphabet's characters decode to the first
// bytes, so text that starts as no UTF-8 is refused before it is read whole.
bool startsAsNoUtf8(QStringView text)
{
    constexpr qsizetype probe = 64;
    const std::optional<QByteArray> start = base64Characters(text.left(2 * probe));
    if (!start || start->size() < probe || start->left(probe).contains('='))
        return false;
    const auto bytes = QByteArray::fromBase64Encoding(start->left(probe), QByteArray::AbortOnBase64DecodingErrors);
    return bytes && breaksUtf8(bytes.decoded);
}

} // namespace

std::optional<QString> LenientBase64::decoded(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || startsAsNoUtf8(trimmed))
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
