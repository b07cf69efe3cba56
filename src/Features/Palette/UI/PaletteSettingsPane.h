#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Core {
class Defaults;
}

namespace Shell {
class Terminal;
}

namespace Features::Palette {

// The settings window's Command Palette pane, less the sections contributed
// below it: its sections top to bottom, Terminal (where a feature runs
// terminals) and Web searches first; further sections are added after them
// in the order given. The window scrolls it.
class PaletteSettingsPane : public QWidget {
public:
    // `leading`, when given, goes above Terminal (the palette's shortcuts).
    PaletteSettingsPane(Core::Defaults& defaults, QWidget* leading, Shell::Terminal* terminal, QWidget* parent = nullptr);

    // Takes the section and shows it below those added before it.
    void addSection(QWidget* section);
    // Takes the section and shows it at `index` among the sections (0 is the
    // top, where the palette's shortcut section goes).
    void insertSection(qsizetype index, QWidget* section);
    QList<QWidget*> sections() const { return m_sections; }

private:
    QVBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_sections;
};

} // namespace Features::Palette
