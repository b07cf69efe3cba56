#pragma once

#include "Features/Snippets/AlfredImportPlan.h"

#include <QDialog>

class QPushButton;

namespace Features::Snippets {

// The sheet that shows an Alfred import plan: the summary lines, one row per
// snippet (painted as plain text, so thousands open at once), and Cancel or
// Import. Accepted means Import; Escape cancels and
// Return imports when there is something to import.
class AlfredImportSheet : public QDialog {
public:
    explicit AlfredImportSheet(const AlfredImportPlan& plan, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* importButton() const { return m_import; }

private:
    QWidget* makeSummary(const AlfredImportPlan& plan);
    QWidget* makeRows(const AlfredImportPlan& plan);

    QPushButton* m_cancel = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace Features::Snippets
