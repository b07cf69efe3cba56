#pragma once

#include "Features/Displays/Display.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace UI {
class PanelLevelSlider;
}

namespace Features::Displays {

// A monitor's own speakers under its row: the symbol for the level, the
// level and a slider that calls `onChange` with every new value.
class DisplaySpeakerRow : public QWidget {
    Q_OBJECT
public:
    DisplaySpeakerRow(const Display& display, std::function<void(double)> onChange, QWidget* parent = nullptr);

    // The display as last published; its speaker level must be known.
    void showLevel(const Display& display);
    const QString& symbol() const { return m_symbolName; }
    UI::PanelLevelSlider* slider() const { return m_slider; }

private:
    std::function<void(double)> m_onChange;
    QLabel* m_symbol;
    QString m_symbolName;
    QLabel* m_level;
    UI::PanelLevelSlider* m_slider;
};

} // namespace Features::Displays
