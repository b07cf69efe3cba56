#pragma once

#include "Core/Settings/Records/PanelSection.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace Shell {
class PanelSettingsModel;
class PresetModel;
}

namespace UI {

// The settings window's Sections pane: which of the panel's sections are
// on and in what order, where the panel opens, and the home sliders. It
// keeps no state: every control reads the model and writes through it, and
// redraws when the model changes, also after a change made on the panel.
class PanelSectionsPane : public QWidget {
    Q_OBJECT
public:

    explicit PanelSectionsPane(Shell::PanelSettingsModel& model, QWidget* parent = nullptr);
    // With the preset picker first, over the presets it keeps.
    PanelSectionsPane(Shell::PanelSettingsModel& model, std::unique_ptr<Shell::PresetModel> presets,
                      QWidget* parent = nullptr);
    ~PanelSectionsPane() override;

    // One section's row, for tests.
    QWidget* row(Core::PanelSection section) const;
    QLabel* sectionsFooter() const { return m_footer; }

private:
    void rebuild();
    QWidget* makeRow(int index);

    Shell::PanelSettingsModel& m_model;
    std::unique_ptr<Shell::PresetModel> m_presets;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_footer = nullptr;
    QComboBox* m_reopen = nullptr;
    QCheckBox* m_displaySlider = nullptr;
    QCheckBox* m_soundSlider = nullptr;
};

} // namespace UI
