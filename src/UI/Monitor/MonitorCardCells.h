#pragma once

#include <Qt>

class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

namespace UI {

// The cells of the System page's list cards: a text at a fixed width (0: as
// wide as it is given), and a row of them 10 apart and at least 26 tall.
class MonitorCardCells {
public:
    static constexpr int rowSpacing = 10;

    static QLabel* cell(const QString& text, int width, Qt::Alignment alignment, bool dimmed = false, int pixelSize = 12);
    static QHBoxLayout* rowLayout(QWidget* row);
};

} // namespace UI
