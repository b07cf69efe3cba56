#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace Features::Network {

// The pieces the Network section's cards share: plain-text labels at a size
// and colour, dividers, symbols and the status colours.
class NetworkPanelStyle {
public:
    static QColor green() { return QColor(52, 199, 89); }
    static QColor orange() { return QColor(255, 149, 0); }
    static QColor red() { return QColor(255, 59, 48); }

    static QLabel* label(const QString& text, int pixelSize, const QColor& colour, QFont::Weight weight = QFont::Normal);
    static void setColour(QLabel* label, const QColor& colour);
    static QLabel* symbol(const QString& name, const QColor& colour, int size);
    // A line across (horizontal) or a rule between two readings (vertical).
    static QFrame* divider(Qt::Orientation orientation, int length = 0);
    // A small busy indicator for a check or a connection under way.
    static QWidget* spinner(int width, int height);
    // A symbol and a wrapping text in one colour, as one row.
    static QWidget* symbolLine(const QString& symbolName, const QString& text, int pixelSize, const QColor& colour);
};

} // namespace Features::Network
