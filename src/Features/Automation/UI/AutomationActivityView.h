#pragma once

#include "Features/Automation/AutomationActivityModel.h"

#include <QHash>
#include <QUuid>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Features::Automation {

class AutomationEngine;

// The run log, newest first: each run's rule, cause, time and outcome with
// its steps' results. An entry is updated where it stands; Clear empties
// the log at once.
class AutomationActivityView : public QWidget {
public:
    explicit AutomationActivityView(AutomationEngine& engine, QWidget* parent = nullptr);

    QPushButton* clearButton() const { return m_clear; }
    QLabel* emptyLabel() const { return m_empty; }
    // The entries shown, top to bottom.
    QList<QWidget*> entries() const;
    void refresh();

private:
    AutomationEngine& m_engine;
    QPushButton* m_clear = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    struct Shown {
        QWidget* widget = nullptr;
        AutomationActivityModel::Entry entry;
    };

    QHash<QUuid, Shown> m_entries;
};

} // namespace Features::Automation
