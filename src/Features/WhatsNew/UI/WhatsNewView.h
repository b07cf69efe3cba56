#pragma once

#include "Shell/Hub/PanelSectionDescriptions.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Features::WhatsNew {

class WhatsNewModel;

// The notes of one showing: the heading with its version line, the entries
// as rows, and a footer with the hidden-entries checkbox and Done.
class WhatsNewView : public QWidget {
    Q_OBJECT
public:
    WhatsNewView(WhatsNewModel& model, const Shell::PanelSectionDescriptions& sections, std::function<void()> onClose,
                 QWidget* parent = nullptr);

    QCheckBox* hiddenCheckbox() const { return m_hidden; }
    QPushButton* doneButton() const { return m_done; }
    // The titles of the rows shown, in order.
    QStringList rowTitles() const;

private:
    void rebuildRows();

    WhatsNewModel& m_model;
    const Shell::PanelSectionDescriptions m_sections;
    QVBoxLayout* m_rows = nullptr;
    QCheckBox* m_hidden = nullptr;
    QPushButton* m_done = nullptr;
};

} // namespace Features::WhatsNew
