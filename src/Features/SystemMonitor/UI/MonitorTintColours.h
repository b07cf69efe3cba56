#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"

#include <QColor>
#include <QFont>

class QLabel;
class QPalette;
class QWidget;

namespace Features::SystemMonitor {

// The System section's colours and plain-text labels: each tint as a colour
// of the palette the section is drawn on.
class MonitorTintColours {
public:
    static QColor colour(MonitorTint tint, const QPalette& palette);
    // A plain-text label at `pixelSize` in the tint's colour.
    static QLabel* label(const QString& text, int pixelSize, MonitorTint tint, const QPalette& palette,
                         QFont::Weight weight = QFont::Normal);
    // A horizontal rule between a card's blocks.
    static QWidget* divider();
};

} // namespace Features::SystemMonitor
