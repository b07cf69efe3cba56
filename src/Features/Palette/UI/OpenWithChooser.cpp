#include "Features/Palette/UI/OpenWithChooser.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Palette {

OpenWithChooser::OpenWithChooser(const QString& path, const QList<Shell::FileOpener::Application>& applications,
                                 Chosen chosen, QWidget* parent)
    : QDialog(parent)
    , m_chosen(std::move(chosen))
    , m_applications(applications)
{
    setWindowTitle(QStringLiteral("Open With"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(QStringLiteral("Choose an app to open ") + QFileInfo(path).fileName(), this);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message);

    m_list = new QListWidget(this);
    for (const Shell::FileOpener::Application& application : applications)
        m_list->addItem(application.name);
    if (!applications.isEmpty())
        m_list->setCurrentRow(0);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_open = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    m_open->setDefault(true);
    m_open->setEnabled(!applications.isEmpty());
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &OpenWithChooser::openChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &OpenWithChooser::openChosen);
}

void OpenWithChooser::openChosen()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_applications.size())
        return;
    if (m_chosen)
        m_chosen(m_applications.at(row).id);
    accept();
}

void OpenWithChooser::ask(Shell::FileOpener& opening, const QString& path)
{
    opening.applications(path, [&opening, path](const QList<Shell::FileOpener::Application>& applications) {
        auto* chooser = new OpenWithChooser(path, applications, [&opening, path](const QString& applicationId) {
            opening.openWith(path, applicationId);
        });
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        chooser->show();
        chooser->raise();
        chooser->activateWindow();
    });
}

} // namespace Features::Palette
