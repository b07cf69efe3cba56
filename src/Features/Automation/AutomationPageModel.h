#pragma once

#include "Features/Automation/Rules/AutomationTemplate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace Features::Automation {

class AutomationEngine;
class AutomationRuleEditorModel;

// The Automation page's state while it is shown: the selected rule, whether
// the activity log shows, a delete waiting for its answer, and every text of
// the sidebar. Rules change only through the engine.
class AutomationPageModel : public QObject {
    Q_OBJECT

public:
    struct Row {
        QUuid id;
        QString name;    // "Untitled" for an empty name
        QString summary; // the trigger's
        bool isEnabled = false;
        bool isSelected = false;
        // Why its switch cannot be used, if it cannot.
        std::optional<QString> problem;
        bool operator==(const Row&) const = default;
    };
    struct Notice {
        enum class Kind { none, paused, off };
        Kind kind = Kind::none;
        QString text;
    };
    struct AddItem {
        QString title;
        std::optional<AutomationTemplate::Case> templateCase; // none: the blank rule
    };

    explicit AutomationPageModel(AutomationEngine& engine, QObject* parent = nullptr);
    ~AutomationPageModel() override;

    AutomationEngine& engine() const { return m_engine; }
    QList<Row> rows() const;
    Row row(const AutomationRule& rule) const;
    Notice notice() const;
    bool isEnabled() const;
    void setEnabled(bool on);
    void resume();

    const std::optional<QUuid>& selection() const { return m_selection; }
    bool showingActivity() const { return m_showingActivity; }
    bool confirmingDelete() const { return m_confirmingDelete; }
    // The editor of the selected rule, while the detail area shows one.
    AutomationRuleEditorModel* editor() const { return m_editor.get(); }
    QString emptyTitle() const;

    void select(const QUuid& id);
    void showActivity();
    void setRuleEnabled(const QUuid& id, bool on);

    static QList<AddItem> addMenu();
    void add(const AddItem& item);
    void addBlank();
    void addTemplate(AutomationTemplate::Case templateCase);

    void requestDelete();
    void confirmDelete();
    void cancelDelete();

signals:
    // Selection, activity or confirmation changed: the detail area follows.
    void detailChanged();
    void confirmingDeleteChanged();

private:
    void addRule(AutomationRule rule);
    void settleEditor();

    AutomationEngine& m_engine;
    std::optional<QUuid> m_selection;
    bool m_showingActivity = false;
    bool m_confirmingDelete = false;
    std::unique_ptr<AutomationRuleEditorModel> m_editor;
};

} // namespace Features::Automation
