#pragma once

#include <QChar>
#include <QString>

namespace Features::Palette {

// Where words begin and end in a search text: a word is a run of letters and
// digits, of any script; a pair of surrogates counts as its one character.
struct WordBoundary {
    // The code point that ends just before `position` (above 0).
    static char32_t codePointBefore(const QString& text, qsizetype position)
    {
        const QChar last = text.at(position - 1);
        if (last.isLowSurrogate() && position >= 2 && text.at(position - 2).isHighSurrogate())
            return QChar::surrogateToUcs4(text.at(position - 2), last);
        return last.unicode();
    }

    static char32_t codePointAt(const QString& text, qsizetype position)
    {
        const QChar first = text.at(position);
        if (first.isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(first, text.at(position + 1));
        return first.unicode();
    }

    static bool isWordCharacter(char32_t codePoint) { return QChar::isLetterOrNumber(codePoint); }

    // Whether a word begins at `position`, and whether one ends at `end`.
    static bool beginsWord(const QString& text, qsizetype position)
    {
        return position == 0 || !isWordCharacter(codePointBefore(text, position));
    }
    static bool endsWord(const QString& text, qsizetype end)
    {
        return end == text.size() || !isWordCharacter(codePointAt(text, end));
    }
};

} // namespace Features::Palette
