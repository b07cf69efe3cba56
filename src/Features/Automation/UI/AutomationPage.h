#pragma once

#include "Features/Automation/AutomationEditorSources.h"
#include "Features/Automation/AutomationPageModel.h"
#include "Features/Automation/Rules/AutomationRule.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Features::Automation {

class AutomationActivityView;
class AutomationEngine;
class AutomationRuleEditor;

// The main window's Automation page: the master switch, the paused or off
// notice, the rules with their switches, the New rule menu and Activity on
// the left; the selected rule's editor, the activity log or the empty state
// on the right. Its state lives from `start` to `stop`.
class AutomationPage : public QWidget {
public:
    AutomationPage(AutomationEngine& engine, AutomationEditorSources sources, QWidget* parent = nullptr);
    ~AutomationPage() override;

    void start();
    void stop();

    // Nothing between `stop` and `start`.
    AutomationPageModel* model() const { return m_model.get(); }
    QLabel* noticeLabel() const { return m_noticeText; }
    QPushButton* resumeButton() const { return m_resume; }
    QListWidget* list() const { return m_list; }
    QToolButton* newRuleButton() const { return m_newRule; }
    QToolButton* activityButton() const { return m_activity; }
    QLabel* emptyTitle() const { return m_emptyTitle; }
    // Nothing while another detail shows.
    AutomationRuleEditor* editor() const;
    AutomationActivityView* activityView() const;
    QMessageBox* deleteConfirmation() const;

private:
    QWidget* makeSidebar();
    QWidget* makeEmptyState();
    void showNotice();
    void showRows();
    void showRow(QListWidgetItem* item, const AutomationPageModel::Row& row);
    void showDetail();
    void showConfirmation();

    AutomationEngine& m_engine;
    AutomationEditorSources m_sources;
    std::unique_ptr<AutomationPageModel> m_model;
    QCheckBox* m_master = nullptr;
    QWidget* m_notice = nullptr;
    QLabel* m_noticeTitle = nullptr;
    QLabel* m_noticeText = nullptr;
    QPushButton* m_resume = nullptr;
    QListWidget* m_list = nullptr;
    QToolButton* m_newRule = nullptr;
    QToolButton* m_activity = nullptr;
    QStackedWidget* m_detail = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QPointer<AutomationRuleEditor> m_editor;
    QPointer<AutomationActivityView> m_activityView;
    QPointer<QMessageBox> m_confirmation;
    bool m_showingRows = false;
    // The rules as the rows last described them.
    QList<AutomationRule> m_shownRules;
};

} // namespace Features::Automation
