#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

// The view as it is shown: resized to `size` first where one is given (to its
// own height where the height is 0), shown when it is a window, its layouts
// settled, then drawn. The picture is kept as `name` (".png" where it has no
// suffix) in the folder TESSARY_SCREENSHOTS names.
QImage shownPicture(QWidget& view, QSize size, const QString& name);

// Keeps `picture` as `name` in the folder TESSARY_SCREENSHOTS names; nothing
// without it.
void keepPicture(const QImage& picture, const QString& name);
