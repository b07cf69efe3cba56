#include "Base/Text/WordCut.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace Base {

namespace {

constexpr QChar wordCutEllipsis(0x2026);

QString withoutEllipsis(QString text)
{
    if (text.endsWith(wordCutEllipsis))
        text.chop(1);
    return text;
}

// The longest start of `word`, in whole characters (a surrogate pair, a
// letter with its marks, an emoji sequence), that fits with "…" after it.
QString fittedWordStart(const QString& word, double width, const WordCut::WidthOf& widthOf)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
    characters.toEnd();
    for (qsizetype keep = characters.position(); keep > 0; keep = characters.toPreviousBoundary()) {
        // Qt's finder puts a boundary after every unit of a word that holds
        // some Indic letters (U+0B2C among them), surrogate pairs too.
        if (keep < word.size() && word.at(keep).isLowSurrogate() && word.at(keep - 1).isHighSurrogate())
            continue;
        if (const QString cut = word.left(keep) + wordCutEllipsis; widthOf(cut) <= width)
            return cut;
    }
    return QString(wordCutEllipsis);
}

} // namespace

QString WordCut::fitted(const QString& text, double width, const WidthOf& widthOf)
{
    if (widthOf(text) <= width)
        return text;
    QStringList words = withoutEllipsis(text).split(u' ', Qt::SkipEmptyParts);
    // Each cut is measured with the ellipsis it is drawn with.
    for (; words.size() > 1; words.removeLast()) {
        if (const QString cut = words.join(u' ') + wordCutEllipsis; widthOf(cut) <= width)
            return cut;
    }
    return fittedWordStart(words.value(0), width, widthOf);
}

} // namespace Base
