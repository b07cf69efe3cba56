#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QMessageBox;
class QStackedWidget;
class QToolButton;

namespace Features::Snippets {

class AlfredImportController;
class SnippetEditor;
class SnippetService;
class SnippetsPageModel;

// The main window's Snippets page: the switch for expansion, the list of
// snippets with their status dots and the add and delete buttons on the
// left, the selected snippet's editor on the right.
class SnippetsPage : public QWidget {
public:
    explicit SnippetsPage(SnippetService& service, QWidget* parent = nullptr);

    SnippetsPageModel& model() const { return *m_model; }
    QCheckBox* expansionSwitch() const { return m_switch; }
    QListWidget* list() const { return m_list; }
    QToolButton* addButton() const { return m_add; }
    QToolButton* deleteButton() const { return m_delete; }
    AlfredImportController& alfredImport() const { return *m_alfredImport; }
    // Nothing while the empty state shows.
    SnippetEditor* editor() const;
    // Nothing while no deletion waits for confirmation.
    QMessageBox* deleteConfirmation() const;

private:
    QWidget* makeListPane();
    void showRows();
    void showSelection();
    void showDeleteConfirmation();

    SnippetsPageModel* m_model;
    AlfredImportController* m_alfredImport;
    QCheckBox* m_switch = nullptr;
    QListWidget* m_list = nullptr;
    QToolButton* m_add = nullptr;
    QToolButton* m_delete = nullptr;
    QStackedWidget* m_detail = nullptr;
    QWidget* m_emptyState = nullptr;
    QPointer<SnippetEditor> m_editor;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace Features::Snippets
