#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace UI {

// The small pieces section views are built from: plain-text labels at a size
// and colour, symbols, dividers, and the status colours.
class PanelStyle {
public:
    static QColor green() { return QColor(52, 199, 89); }
    static QColor orange() { return QColor(255, 149, 0); }
    static QColor red() { return QColor(255, 59, 48); }

    // Outside text (names, sentences from services) shows as written.
    static QLabel* label(const QString& text, int pixelSize, const QColor& colour, QFont::Weight weight = QFont::Normal);
    static void setColour(QWidget* widget, const QColor& colour);
    static QLabel* symbol(const QString& symbol, const QColor& colour, int size);
    // A line across (horizontal) or a rule between two readings (vertical).
    static QFrame* divider(Qt::Orientation orientation, int length = 0);
    // A symbol and a wrapping text in one colour, as one row.
    static QWidget* symbolLine(const QString& symbolName, const QString& text, int pixelSize, const QColor& colour);
};

} // namespace UI
