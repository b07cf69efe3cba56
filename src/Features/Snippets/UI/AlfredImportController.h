#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QMessageBox;
class QPushButton;
class QWidget;

namespace Features::Snippets {

class AlfredImportModel;
class AlfredImportSheet;
class SnippetService;

// The Snippets page's side of an Alfred import: the "Import Alfred
// Snippets…" button, the file chooser, the plan sheet with its confirm and
// cancel, and the "Could not import" alert. Nothing is saved before Import.
class AlfredImportController : public QObject {
public:
    // Gives the chosen archive's path, or nothing when the person cancelled.
    using ArchiveChooser = std::function<std::optional<QString>(QWidget* parent)>;

    AlfredImportController(SnippetService& service, QWidget* host, ArchiveChooser chooser = &chooseArchive);

    QPushButton* button() const { return m_button; }
    AlfredImportModel& model() const { return *m_model; }
    // Nothing while no plan is shown.
    AlfredImportSheet* sheet() const;
    // Nothing while no failure is shown.
    QMessageBox* alert() const { return m_alert; }

    void choose();
    // The open dialog titled "Import Alfred Snippets", for collections and ZIP archives.
    static std::optional<QString> chooseArchive(QWidget* parent);

private:
    void showPlan();
    void showError();
    void importPlan();

    SnippetService& m_service;
    QWidget* m_host;
    ArchiveChooser m_chooser;
    AlfredImportModel* m_model;
    QPushButton* m_button;
    QPointer<AlfredImportSheet> m_sheet;
    QPointer<QMessageBox> m_alert;
};

} // namespace Features::Snippets
