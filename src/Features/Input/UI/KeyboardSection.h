#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace Core {
class Defaults;
}

namespace UI {
class PanelButton;
}

namespace Features::Input {

class KeyboardCleaningService;

// The panel's Keyboard section: what cleaning does, the button that starts
// it (or unlocks while it runs) through the panel's `onClean`, the stored
// cleaning shortcut, and three notes. The timeout and the shortcut are read
// afresh at each draw.
class KeyboardSection : public QWidget {
    Q_OBJECT
public:
    KeyboardSection(KeyboardCleaningService& service, const Core::Defaults& defaults, std::function<void()> onClean,
                    QWidget* parent = nullptr);

    UI::PanelButton* button() const { return m_button; }
    QLabel* shortcut() const { return m_shortcut; }
    QLabel* timeoutNote() const { return m_timeout; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw();

    KeyboardCleaningService& m_service;
    const Core::Defaults& m_defaults;
    UI::PanelButton* m_button;
    QLabel* m_shortcut;
    QLabel* m_timeout;
    QLabel* m_accessNote;
    QLabel* m_accessGiven;
    QLabel* m_accessMissing;
};

} // namespace Features::Input
