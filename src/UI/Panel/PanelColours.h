#pragma once

#include <QColor>

class QPalette;

namespace UI {

// The colours the panel's parts are drawn in, by role: four foreground levels
// (each lighter than the one before) and the accent, following the palette so
// that light and dark appearances both work.
struct PanelColours {
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor quaternary;
    QColor accent;

    static PanelColours from(const QPalette& palette);
    static QColor withOpacity(QColor colour, qreal opacity);
};

} // namespace UI
