#pragma once

#include <QWidget>

class QLabel;

namespace UI {
class PanelLevelSlider;
}

namespace Features::Displays {

class KeyboardBacklightService;

// The keyboard light's card: its level and a slider that sets it as it
// moves. Takes no space on a computer without a light it can set, or until
// the level has been read. Reads the level as it is made, which is when its
// section is shown.
class KeyboardBacklightCard : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardBacklightCard(KeyboardBacklightService& service, QWidget* parent = nullptr);

    UI::PanelLevelSlider* slider() const { return m_slider; }
    QLabel* percent() const { return m_percent; }

private:
    void showLevel();

    KeyboardBacklightService& m_service;
    QLabel* m_percent;
    UI::PanelLevelSlider* m_slider;
};

} // namespace Features::Displays
