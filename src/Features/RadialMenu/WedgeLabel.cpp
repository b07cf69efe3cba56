#include "Features/RadialMenu/WedgeLabel.h"

namespace Features::RadialMenu {

namespace {

constexpr QChar labelEllipsis(0x2026);
// A cut after a word may keep this many characters fewer than one between
// characters and still be preferred.
constexpr qsizetype wordCutAllowance = 3;

QString cutLabelAt(const QString& stem, qsizetype keep)
{
    return stem.left(keep).trimmed() + labelEllipsis;
}

} // namespace

QString WedgeLabel::fitted(const QString& label, double width, const WidthOf& widthOf)
{
    if (widthOf(label) <= width)
        return label;
    QString stem = label;
    if (stem.endsWith(labelEllipsis))
        stem.chop(1);
    stem = stem.trimmed();
    QString byCharacter(labelEllipsis);
    for (qsizetype keep = stem.size() - 1; keep > 0; --keep) {
        if (const QString cut = cutLabelAt(stem, keep); widthOf(cut) <= width) {
            byCharacter = cut;
            break;
        }
    }
    for (qsizetype end = stem.lastIndexOf(u' '); end > 0; end = stem.lastIndexOf(u' ', end - 1)) {
        const QString cut = cutLabelAt(stem, end);
        if (widthOf(cut) > width)
            continue;
        return cut.size() + wordCutAllowance >= byCharacter.size() ? cut : byCharacter;
    }
    return byCharacter;
}

} // namespace Features::RadialMenu
