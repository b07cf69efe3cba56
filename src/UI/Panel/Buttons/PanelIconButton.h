#pragma once

#include <QToolButton>

namespace UI {

// A symbol in a small square that takes clicks as a whole, its text as both
// tooltip and accessible name. `plate` draws it on a faint circle.
class PanelIconButton : public QToolButton {
public:
    PanelIconButton(const QString& symbol, const QString& text, int side, QWidget* parent = nullptr, bool plate = false);
};

} // namespace UI
