#include "FuzzTarget.h"

#include "Base/Text/WordCut.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

const QChar ellipsis(0x2026);

// Each UTF-16 unit its own width, as a font gives each glyph its own; a lone
// surrogate is as narrow as it gets, so a cut that splits a character would fit.
double fuzzedWidth(const QString& text)
{
    double width = 0;
    for (QChar unit : text)
        width += unit.isSurrogate() ? 0.5 : double(unit.unicode() % 5 + 1);
    return width;
}

bool isCharacterBoundary(const QString& word, qsizetype at)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
    characters.setPosition(at);
    return characters.isAtBoundary();
}

} // namespace

// A label cut to its room: the first two bytes give the width (in eighths),
// the rest is the text as UTF-8. The cut is the whole text where it fits;
// else it fits with its "…" (but for "…" alone), holds whole characters
// only, and ends after a word: its first words, the longest that fit, or a
// start of a first word that does not fit by itself.
TESSARY_FUZZ_TARGET(WordCut)
{
    if (size < 2)
        return 0;
    const double width = double(data[0] | (data[1] << 8)) / 8;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QString cut = Base::WordCut::fitted(text, width, fuzzedWidth);
    if (fuzzedWidth(text) <= width) {
        if (cut != text)
            __builtin_trap();
        return 0;
    }
    if (!cut.endsWith(ellipsis) || !cut.isValidUtf16())
        __builtin_trap();
    if (cut.size() > 1 && fuzzedWidth(cut) > width)
        __builtin_trap();
    const QString kept = cut.chopped(1);
    const QStringList words = (text.endsWith(ellipsis) ? text.chopped(1) : text).split(u' ', Qt::SkipEmptyParts);
    const auto firstWords = [&words](qsizetype count) { return words.first(count).join(u' '); };
    // All of them too, where only the text's own spaces made it too wide.
    for (qsizetype count = 1; count <= words.size(); ++count) {
        if (kept != firstWords(count))
            continue;
        // The longest that fits: one word more would not.
        if (count + 1 <= words.size() && fuzzedWidth(firstWords(count + 1) + ellipsis) <= width)
            __builtin_trap();
        return 0;
    }
    if (kept.isEmpty() || (words.size() == 1 && kept == words.first()))
        return 0;
    // A start of the first word, cut only where the word does not fit alone.
    const QString first = words.value(0);
    if (!first.startsWith(kept) || !isCharacterBoundary(first, kept.size())
        || fuzzedWidth(first + ellipsis) <= width)
        __builtin_trap();
    return 0;
}
