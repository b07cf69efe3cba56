#include "Features/Storage/UI/SpaceKindColours.h"

#include <QPalette>

namespace Features::Storage {

QColor SpaceKindColours::colour(FolderKind kind)
{
    switch (kind) {
    case FolderKind::cache:
        return QColor(175, 82, 222);
    case FolderKind::build:
        return QColor(255, 149, 0);
    case FolderKind::aiModels:
        return QColor(52, 199, 89);
    case FolderKind::other:
        break;
    }
    return QColor(142, 142, 147);
}

qreal SpaceKindColours::swatchOpacity(FolderKind kind)
{
    return kind == FolderKind::other ? 0.35 : 0.75;
}

QColor SpaceKindColours::shareBarColour(FolderKind kind, const QPalette& palette)
{
    return kind == FolderKind::other ? palette.color(QPalette::Highlight) : colour(kind);
}

QColor SpaceKindColours::withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

} // namespace Features::Storage
