#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace UI {

// Colours the storage pages and the page cards share.
class DiskStyle {
public:
    // The plate behind a card: the text colour, barely there.
    static QColor cardFill(const QPalette& palette);
    // Fills the widget with the card plate, rounded by `radius`; call from its paintEvent.
    static void paintPlate(QWidget& widget, qreal radius);
};

} // namespace UI
