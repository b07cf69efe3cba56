#include "Base/Text/TextCase.h"

#include "Base/Text/Utf16Writer.h"

#include <array>

namespace Base {

namespace {

// Where the table of mapped letters ends: Latin, Greek, Cyrillic, Armenian,
// Hebrew and Arabic, the letters most texts beyond ASCII are written in.
constexpr char16_t textCaseTableEnd = 0x800;

struct TextCaseTables {
    std::array<QString, textCaseTableEnd - 0x80> lower;
    std::array<QString, textCaseTableEnd - 0x80> upper;
};

const TextCaseTables& textCaseTables()
{
    static const TextCaseTables tables = [] {
        TextCaseTables made;
        for (char16_t unit = 0x80; unit < textCaseTableEnd; ++unit) {
            const QString character(QChar{unit});
            made.lower[unit - 0x80] = character.toLower();
            made.upper[unit - 0x80] = character.toUpper();
        }
        return made;
    }();
    return tables;
}

QString qtConverted(QStringView text, TextCase::To to)
{
    const QString copy = text.toString();
    return to == TextCase::To::upper ? copy.toUpper() : copy.toLower();
}

} // namespace

bool TextCase::isAscii(QStringView text)
{
    for (const QChar character : text) {
        if (character.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool TextCase::appendPaired(Utf16Writer& out, QStringView text, To to)
{
    const char16_t from = to == To::upper ? u'a' : u'A';
    const char16_t shift = to == To::upper ? char16_t(-32) : char16_t(32);
    const qsizetype size = text.size();
    const qsizetype written = out.size();
    out.makeRoom(size);
    qsizetype index = 0;
    while (index < size) {
        // ASCII as long as it lasts; room for it was made before.
        for (char16_t unit; index < size && (unit = text[index].unicode()) < 0x80; ++index)
            out.put(char16_t(unit - from) < 26 ? char16_t(unit + shift) : unit);
        if (index == size)
            break;
        const auto& table = to == To::upper ? textCaseTables().upper : textCaseTables().lower;
        for (char16_t unit; index < size && (unit = text[index].unicode()) >= 0x80 && unit < textCaseTableEnd; ++index)
            out.append(table[unit - 0x80]);
        qsizetype end = index;
        while (end < size && text[end].unicode() >= textCaseTableEnd) {
            const QChar unit = text[end];
            if (unit.isHighSurrogate() && end + 1 < size && text[end + 1].isLowSurrogate()) {
                end += 2;
            } else if (unit.isSurrogate()) {
                out.truncate(written);
                return false;
            } else {
                ++end;
            }
        }
        if (end > index)
            out.append(qtConverted(text.mid(index, end - index), to));
        index = end;
        // What the ASCII still to come needs.
        out.makeRoom(size - index);
    }
    return true;
}

void TextCase::append(Utf16Writer& out, QStringView text, To to)
{
    if (!appendPaired(out, text, to))
        out.append(qtConverted(text, to));
}

QString TextCase::converted(const QString& text, To to)
{
    Utf16Writer out(text.size());
    if (!appendPaired(out, text, to))
        return to == To::upper ? text.toUpper() : text.toLower();
    return out.take();
}

QString TextCase::lower(const QString& text)
{
    return converted(text, To::lower);
}

QString TextCase::upper(const QString& text)
{
    return converted(text, To::upper);
}

} // namespace Base
