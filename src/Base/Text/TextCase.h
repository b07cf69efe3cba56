#pragma once

#include <QString>
#include <QStringView>

namespace Base {

class Utf16Writer;

// Lower or upper case exactly as QString::toLower() and toUpper() give it,
// without their cost on long texts: ASCII is mapped unit by unit, the first
// letters beyond it from a table, and only the rest through Qt, a run at a
// time. Qt maps each character on its own, so the pieces join up to Qt's
// result; a text with an unpaired surrogate, where Qt's result depends on
// what came before, goes to Qt whole.
class TextCase {
public:
    enum class To { lower, upper };

    static QString lower(const QString& text);
    static QString upper(const QString& text);
    static QString converted(const QString& text, To to);
    // Writes `text` in the case, as Qt would map that text on its own.
    static void append(Utf16Writer& out, QStringView text, To to);

    static bool isAscii(QStringView text);

    // One unit's case as Qt maps that character on its own, from the table
    // of the letters below U+0800: up to three units; `size` 0 where Qt must
    // be asked (a unit beyond the table, or a longer mapping).
    struct UnitMapping {
        char16_t units[3];
        unsigned char size;
    };
    static constexpr char16_t tableEnd = 0x800;
    // The table for units from U+0080 to `tableEnd`, indexed from U+0080.
    static const UnitMapping* table(To to);

private:
    // False, with `out` as it was, when the text holds an unpaired surrogate.
    static bool appendPaired(Utf16Writer& out, QStringView text, To to);
};

} // namespace Base
