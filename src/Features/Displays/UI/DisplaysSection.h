#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace UI {
class PanelCard;
}

namespace Features::Displays {

class DisplayBrightnessService;
class DisplayPowerService;
class KeyboardBacklightService;
class DisplaySpeakerRow;

namespace displaysSection {
class DisplayRow;
}

// The panel's Displays section: a row per display with its brightness and,
// for a monitor that reports one, its speakers' level; the displays switched
// off with a way back on; the keyboard light; and why a monitor is dimmed in
// software. Its one state is the last refusal to switch a display off.
// Rows are kept while the same displays are listed, so a redraw never
// interrupts a drag.
class DisplaysSection : public QWidget {
    Q_OBJECT
public:
    DisplaysSection(DisplayBrightnessService& brightness, DisplayPowerService& power,
                    KeyboardBacklightService& keyboardLight, QWidget* parent = nullptr);
    ~DisplaysSection() override;

    const std::optional<QString>& powerRefusal() const { return m_powerRefusal; }

private:
    void showDisplays();
    void showPower();

    DisplayBrightnessService& m_brightness;
    DisplayPowerService& m_power;
    // Asked once, as the section is made.
    bool m_canSwitchOff;
    std::optional<QString> m_powerRefusal;
    QVBoxLayout* m_displaysLayout;
    QLabel* m_noDisplays;
    QList<QWidget*> m_blocks;
    QList<displaysSection::DisplayRow*> m_rows;
    QList<DisplaySpeakerRow*> m_speakers;
    QString m_shape;
    UI::PanelCard* m_powerCard;
    QVBoxLayout* m_powerLayout;
    UI::PanelCard* m_softwareCard;
};

} // namespace Features::Displays
