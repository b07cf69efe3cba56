#include "Base/Text/WordCut.h"

#include <QStringList>

namespace Base {

namespace {

constexpr QChar wordCutEllipsis(0x2026);

QString withoutEllipsis(QString text)
{
    if (text.endsWith(wordCutEllipsis))
        text.chop(1);
    return text;
}

} // namespace

QString WordCut::fitted(const QString& text, double width, const WidthOf& widthOf)
{
    if (widthOf(text) <= width)
        return text;
    QStringList words = withoutEllipsis(text).split(u' ', Qt::SkipEmptyParts);
    const QString first = words.value(0);
    for (; words.size() > 1; words.removeLast()) {
        if (const QString cut = words.join(u' ') + wordCutEllipsis; widthOf(cut) <= width)
            return cut;
    }
    for (qsizetype keep = first.size(); keep > 0; --keep) {
        if (const QString cut = first.left(keep) + wordCutEllipsis; widthOf(cut) <= width)
            return cut;
    }
    return QString(wordCutEllipsis);
}

} // namespace Base
