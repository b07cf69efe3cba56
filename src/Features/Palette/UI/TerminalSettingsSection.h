#pragma once

#include <QGroupBox>

class QComboBox;

namespace Shell {
class Terminal;
}

namespace Features::Palette {

// "Terminal": which terminal palette commands, folder actions and server
// connections use. A choice that is not installed says so and stays
// selectable.
class TerminalSettingsSection : public QGroupBox {
public:
    explicit TerminalSettingsSection(Shell::Terminal& terminal, QWidget* parent = nullptr);

    QComboBox* picker() const { return m_picker; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLabels();

    Shell::Terminal& m_terminal;
    int m_chosen = 0;
    QComboBox* m_picker = nullptr;
};

} // namespace Features::Palette
