#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace Shell {
class ScriptRun;
}

namespace Features::Palette {

class PaletteFooter;
class ScriptOutputText;

// The output of a user script that runs with the palette kept open: a
// header saying how it runs or ended, the output (newest in view), and the
// keys that stop it, close the palette or go back to the search. Output
// that only grew is shown once a frame, however many chunks came in it.
class ScriptOutputView : public QWidget {
public:
    explicit ScriptOutputView(Shell::ScriptRun& run, QWidget* parent = nullptr);

    void refresh();
    QLabel* status() const { return m_status; }
    QPlainTextEdit* output() const;
    PaletteFooter* footer() const { return m_footer; }

    static constexpr int frameMilliseconds = 16;

private:
    void showOutput();

    Shell::ScriptRun& m_run;
    QLabel* m_symbol;
    QLabel* m_title;
    QLabel* m_arguments;
    QLabel* m_status;
    QLabel* m_trimmed;
    ScriptOutputText* m_output;
    PaletteFooter* m_footer;
    QTimer m_nextFrame;
};

} // namespace Features::Palette
