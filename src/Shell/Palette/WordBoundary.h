#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace Shell {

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

    // Word starts by the character there, then by place: the order `starts`
    // gives, in which the starts with one character are found by halving.
    struct StartOrder {
        const QString& text;
        bool operator()(qsizetype a, qsizetype b) const { return text.at(a) < text.at(b); }
        bool operator()(qsizetype a, QChar b) const { return text.at(a) < b; }
        bool operator()(QChar a, qsizetype b) const { return a < text.at(b); }
    };
    // The places an occurrence counts as a word start at: the beginning,
    // and after any character that is not a letter or a digit; in StartOrder.
    static QList<qsizetype> starts(const QString& text);
};

} // namespace Shell
