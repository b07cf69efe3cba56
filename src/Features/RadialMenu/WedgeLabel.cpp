#include "Features/RadialMenu/WedgeLabel.h"

#include "Base/Text/WordCut.h"

namespace Features::RadialMenu {

QStringList WedgeLabel::fitted(const QString& label, const QList<double>& widths, const WidthOf& widthOf)
{
    if (widths.isEmpty())
        return {};
    if (widthOf(label) <= widths.first())
        return {label};
    const QStringList words = label.split(u' ', Qt::SkipEmptyParts);
    QStringList lines;
    qsizetype next = 0;
    for (const double width : widths) {
        if (next == words.size())
            break;
        const qsizetype start = next;
        QString line = words.at(next++);
        while (next < words.size() && widthOf(line + u' ' + words.at(next)) <= width)
            line += u' ' + words.at(next++);
        // The last line takes the rest, cut after a word where it does not fit.
        const bool isLast = lines.size() == widths.size() - 1;
        if (isLast || widthOf(line) > width)
            return lines << Base::WordCut::fitted(words.mid(start).join(u' '), width, widthOf);
        lines << line;
    }
    return lines;
}

} // namespace Features::RadialMenu
