#include "Features/Snippets/UI/AlfredImportController.h"

#include "Features/Snippets/AlfredImportModel.h"
#include "Features/Snippets/AlfredImportSummary.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/AlfredImportSheet.h"
#include "UI/Kit/TextStyle.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Features::Snippets {

AlfredImportController::AlfredImportController(SnippetService& service, QWidget* host, ArchiveChooser chooser)
    : QObject(host)
    , m_service(service)
    , m_host(host)
    , m_chooser(std::move(chooser))
    , m_model(new AlfredImportModel(this))
    , m_button(new QPushButton(QStringLiteral("Import Alfred Snippets…"), host))
{
    m_button->setFlat(true);
    m_button->setToolTip(QStringLiteral(
        "Read a collection exported from Alfred as .alfredsnippets, and say what it holds before saving anything"));
    UI::TextStyle::setPixelSize(m_button, 11);
    connect(m_button, &QPushButton::clicked, this, &AlfredImportController::choose);
    connect(m_model, &AlfredImportModel::readingChanged, this,
            [this] { m_button->setEnabled(!m_model->isReading()); });
    connect(m_model, &AlfredImportModel::planChanged, this, &AlfredImportController::showPlan);
    connect(m_model, &AlfredImportModel::errorChanged, this, &AlfredImportController::showError);
}

std::optional<QString> AlfredImportController::chooseArchive(QWidget* parent)
{
    QFileDialog dialog(parent, AlfredImportSummary::title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Read"));
    dialog.setNameFilters({QStringLiteral("Alfred Snippets (*.alfredsnippets)"), QStringLiteral("ZIP Archives (*.zip)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

AlfredImportSheet* AlfredImportController::sheet() const
{
    return m_sheet;
}

void AlfredImportController::choose()
{
    const std::optional<QString> archive = m_chooser ? m_chooser(m_host) : std::nullopt;
    if (!archive || archive->isEmpty())
        return;
    m_model->read(*archive, [this] { return m_service.snippets(); });
}

void AlfredImportController::showPlan()
{
    const std::optional<AlfredImportPlan>& plan = m_model->plan();
    if (!plan) {
        if (m_sheet)
            m_sheet->reject();
        return;
    }
    if (m_sheet)
        return;
    m_sheet = new AlfredImportSheet(*plan, m_host);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->setWindowModality(Qt::WindowModal);
    connect(m_sheet, &QDialog::finished, this, [this](int outcome) {
        // However the sheet goes, the plan goes with it; only Import saves.
        if (outcome == QDialog::Accepted)
            importPlan();
        m_model->dismissPlan();
    });
    m_sheet->open();
}

void AlfredImportController::importPlan()
{
    const std::optional<AlfredImportPlan>& plan = m_model->plan();
    if (!plan)
        return;
    QList<Snippet> added;
    for (const AlfredImportItem& item : plan->importing())
        added.append(item.snippet);
    if (!added.isEmpty())
        m_service.add(added);
}

void AlfredImportController::showError()
{
    const std::optional<QString>& error = m_model->error();
    if (!error || m_alert)
        return;
    m_alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Could not import"), QStringLiteral("Could not import"),
                              QMessageBox::Ok, m_host);
    m_alert->setTextFormat(Qt::PlainText);
    m_alert->setInformativeText(*error);
    m_alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_alert, &QMessageBox::finished, this, [this] { m_model->dismissError(); });
    m_alert->open();
}

} // namespace Features::Snippets
