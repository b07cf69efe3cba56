#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace Tests {

// One run of text a view drew: the text, the font it was drawn in, and the
// box its advance and height take in the view's own pixels.
struct DrawnText {
    QString text;
    QFont font;
    QRectF box;
};

// Every text `view` and its children draw, in the order drawn, read from the
// painting itself rather than from what the view means to draw.
QList<DrawnText> drawnTexts(QWidget& view);

} // namespace Tests
