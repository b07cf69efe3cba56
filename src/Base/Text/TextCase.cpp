#include "Base/Text/TextCase.h"

#include "Base/Text/Utf16Runs.h"
#include "Base/Text/Utf16Writer.h"

#include <algorithm>
#include <array>

namespace Base {

namespace {

// Where the tables of mapped letters end: Latin, Greek, Cyrillic, Armenian,
// Hebrew and Arabic, the letters most texts beyond ASCII are written in.
constexpr char16_t textCaseTableEnd = TextCase::tableEnd;

// A letter's mapping as Qt gives it; `size` 0 where it would not fit.
using TextCaseMapping = TextCase::UnitMapping;

using TextCaseTable = std::array<TextCaseMapping, textCaseTableEnd - 0x80>;

TextCaseTable madeTextCaseTable(TextCase::To to)
{
    TextCaseTable table{};
    for (char16_t unit = 0x80; unit < textCaseTableEnd; ++unit) {
        const QString character(QChar{unit});
        const QString mapped = to == TextCase::To::upper ? character.toUpper() : character.toLower();
        TextCaseMapping& entry = table[unit - 0x80];
        if (mapped.size() > qsizetype(std::size(entry.units)))
            continue;
        entry.size = static_cast<unsigned char>(mapped.size());
        std::copy_n(reinterpret_cast<const char16_t*>(mapped.constData()), mapped.size(), entry.units);
    }
    return table;
}

const TextCaseTable& textCaseTable(TextCase::To to)
{
    static const TextCaseTable lower = madeTextCaseTable(TextCase::To::lower);
    static const TextCaseTable upper = madeTextCaseTable(TextCase::To::upper);
    return to == TextCase::To::upper ? upper : lower;
}

// Whether Qt is asked for the unit: beyond the table, or too long for it.
bool needsQtCase(const TextCaseTable& table, char16_t unit)
{
    return unit >= textCaseTableEnd || table[unit - 0x80].size == 0;
}

QString qtConverted(QStringView text, TextCase::To to)
{
    const QString copy = text.toString();
    return to == TextCase::To::upper ? copy.toUpper() : copy.toLower();
}

// Writes the units from the start of [from, from + size) cased to `to`,
// eight at a time, until fewer than eight remain or a unit comes that the
// table does not map to one unit; how many it wrote. ASCII is cased by
// compares, and the few letters beyond it in a group are put over their
// lanes from the table. The group holding the stop is written whole, so `to`
// needs room for eight units more.
template <bool Upper>
qsizetype caseGrouped(const char16_t* from, char16_t* to, qsizetype size, const TextCaseTable& table)
{
    qsizetype index = 0;
#if defined(__SSE2__)
    for (; index + 8 <= size; index += 8) {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + index));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + index),
                         Upper ? Utf16Runs::asciiUppered(group) : Utf16Runs::asciiLowered(group));
        for (unsigned beyond = ~Utf16Runs::laneBits(Utf16Runs::asciiLanes(group)) & 0xFF; beyond;
             beyond &= beyond - 1) {
            const qsizetype at = index + qsizetype(__builtin_ctz(beyond));
            const char16_t unit = from[at];
            if (unit >= textCaseTableEnd || table[unit - 0x80].size != 1)
                return at;
            to[at] = table[unit - 0x80].units[0];
        }
    }
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
    Q_UNUSED(size);
    Q_UNUSED(table);
#endif
    return index;
}

} // namespace

const TextCase::UnitMapping* TextCase::table(To to)
{
    return textCaseTable(to).data();
}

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
    const TextCaseTable& table = textCaseTable(to);
    // Eight more than the text: ASCII goes eight units at a time.
    out.makeRoom(size + 8);
    qsizetype index = 0;
    while (index < size) {
        // ASCII as long as it lasts, eight at a time first; room for it was made before.
        const qsizetype grouped = to == To::upper
            ? caseGrouped<true>(text.utf16() + index, out.cursor(), size - index, table)
            : caseGrouped<false>(text.utf16() + index, out.cursor(), size - index, table);
        out.moveTo(out.cursor() + grouped);
        index += grouped;
        for (char16_t unit; index < size && (unit = text[index].unicode()) < 0x80; ++index)
            out.put(char16_t(unit - from) < 26 ? char16_t(unit + shift) : unit);
        if (index == size)
            break;
        for (char16_t unit; index < size && (unit = text[index].unicode()) >= 0x80 && !needsQtCase(table, unit);
             ++index) {
            const TextCaseMapping& mapping = table[unit - 0x80];
            out.makeRoom(mapping.size);
            for (unsigned char part = 0; part < mapping.size; ++part)
                out.put(mapping.units[part]);
        }
        qsizetype end = index;
        while (end < size && text[end].unicode() >= 0x80 && needsQtCase(table, text[end].unicode())) {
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
        out.makeRoom(size - index + 8);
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
    Utf16Writer out(text.size() + 8); // the room appendPaired asks for, so that it never grows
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
