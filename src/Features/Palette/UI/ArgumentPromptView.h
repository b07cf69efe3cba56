#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace Features::Palette {

class CommandPaletteModel;

// What the palette shows while a row waits for its typed argument: the
// row's subtitle, what the argument takes, how values are separated, and
// the problem with the text typed so far (only once something is typed).
// The argument itself is typed into the search field.
class ArgumentPromptView : public QWidget {
public:
    explicit ArgumentPromptView(CommandPaletteModel& model, QWidget* parent = nullptr);

    // Follows the model's waiting row and argument text.
    void refresh();
    QLabel* problem() const { return m_problem; }
    QString helpText() const;

private:
    CommandPaletteModel& m_model;
    QLabel* m_subtitle;
    QWidget* m_helpBox;
    QVBoxLayout* m_helpLines;
    QLabel* m_problem;
};

} // namespace Features::Palette
