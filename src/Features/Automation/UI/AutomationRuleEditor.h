#pragma once

#include "Features/Automation/AutomationEditorSources.h"
#include "Features/Automation/AutomationRuleEditorModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Features::Automation {

// The selected rule's editor: its name, status line, the When, Only if, Do
// and Otherwise sections, Delete and Run Now. It binds the model, which
// hands every change to the engine.
class AutomationRuleEditor : public QWidget {
public:
    AutomationRuleEditor(AutomationRuleEditorModel& model, AutomationEditorSources sources,
                         std::function<void()> onDelete, QWidget* parent = nullptr);

    AutomationRuleEditorModel& model() const { return m_model; }
    QLineEdit* nameField() const { return m_name; }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* runNowButton() const { return m_runNow; }
    QPushButton* deleteButton() const { return m_delete; }
    // The texts and states a change leaves the sections' controls.
    void refresh();
    // The sections again, after a change of their shape.
    void rebuild();

private:
    QWidget* makeSections();
    QWidget* makeStepList(AutomationRuleEditorModel::StepList list, const QString& emptyText);
    void edited(bool rebuild);

    AutomationRuleEditorModel& m_model;
    AutomationEditorSources m_sources;
    QLineEdit* m_name = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_switchOn = nullptr;
    QLabel* m_triggerNote = nullptr;
    QVBoxLayout* m_content = nullptr;
    QWidget* m_sections = nullptr;
    QPushButton* m_runNow = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_rebuildPlanned = false;
};

} // namespace Features::Automation
