#pragma once

#include <QRect>

class QImage;
class QWidget;

// Where a child of a view lies in a picture of the view.
QRect drawnRect(const QWidget& view, const QWidget& child, const QImage& picture);
// How many colours a part of a picture holds: text or a figure drawn there
// makes several, an empty surface one or two.
int coloursIn(const QImage& picture, const QRect& rect);
