#pragma once

#include <QGroupBox>

#include <functional>

class QLabel;
class QPushButton;

namespace Features::Input {

// The last section of the keyboard and mouse panes: the note while changes
// are on without device access, and the button that turns every input
// change off.
class InputWayOutSection : public QGroupBox {
    Q_OBJECT
public:
    InputWayOutSection(const QString& footnote, std::function<void()> turnOff, std::function<bool()> anyOn,
                       std::function<bool()> needsAccess, QWidget* parent = nullptr);

    // Reads what it shows again; the pane calls it after every change.
    void refresh();
    QLabel* accessNote() const { return m_note; }
    QPushButton* turnOffButton() const { return m_button; }

private:
    std::function<bool()> m_anyOn;
    std::function<bool()> m_needsAccess;
    QLabel* m_note = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace Features::Input
