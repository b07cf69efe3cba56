#include "Features/SettingsTransfer/UI/SettingsTransferSection.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Files/RegularFile.h"
#include "Base/Log/Log.h"
#include "Features/SettingsTransfer/SettingsImport.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::SettingsTransfer {

namespace {

const QString settingsTransferFilter = QStringLiteral("Tessary settings (*.tessarysettings)");

} // namespace

SettingsTransferSection::SettingsTransferSection(Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_dependencies(std::move(dependencies))
    , m_import(std::make_unique<SettingsImport>(m_dependencies.defaults, m_dependencies.directory))
{
    const QList<SettingsArchive::Part> all = SettingsArchive::allParts();
    m_parts = QSet<SettingsArchive::Part>(all.cbegin(), all.cend());

    auto* group = new QGroupBox(QStringLiteral("Settings file"), this);
    auto* rows = new QVBoxLayout(group);
    for (SettingsArchive::Part part : all) {
        auto* include = new QCheckBox(QStringLiteral("Include ") + SettingsArchive::title(part).toLower(), group);
        include->setChecked(true);
        connect(include, &QCheckBox::toggled, this, [this, part](bool on) {
            if (on)
                m_parts.insert(part);
            else
                m_parts.remove(part);
        });
        rows->addWidget(include);
    }
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(QStringLiteral("Export Settings…"), group);
    auto* importButton = new QPushButton(QStringLiteral("Import Settings…"), group);
    connect(exportButton, &QPushButton::clicked, this, &SettingsTransferSection::exportSettings);
    connect(importButton, &QPushButton::clicked, this, &SettingsTransferSection::importSettings);
    buttons->addWidget(exportButton);
    buttons->addWidget(importButton);
    buttons->addStretch();
    rows->addLayout(buttons);
    m_message = UI::TextStyle::settingsNote(QString(), group);
    m_message->hide();
    rows->addWidget(m_message);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral(
            "Every switch, shortcut, threshold and layout, and the lists ticked above, in one file to move to another "
            "computer. Never included: permissions, clipboard history, the scratchpad, scripts, and anything that names "
            "this computer's displays, audio devices or network. The file is plain text, saved readable by you alone. "
            "Importing backs up your current settings first and reopens Tessary."),
        this));
}

SettingsTransferSection::~SettingsTransferSection() = default;

QString SettingsTransferSection::message() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}

void SettingsTransferSection::setMessage(const QString& text)
{
    m_message->setText(text);
    m_message->show();
}

void SettingsTransferSection::exportSettings()
{
    const QDateTime now = m_dependencies.now();
    UI::FilePickerRequest request;
    request.title = QStringLiteral("Export Settings");
    request.proposedName = SettingsArchive::suggestedName(now);
    request.nameFilters = {settingsTransferFilter};
    const QString path = m_dependencies.filePicker.saveFile(this, request);
    if (path.isEmpty())
        return;
    Base::Result<QByteArray> archive = SettingsArchive::make(m_dependencies.defaults, m_dependencies.directory, m_parts, now);
    Base::Result<void> written = archive ? Base::AtomicFile::write(path, *archive, 0600)
                                         : Base::Result<void>(Base::failure(archive.error()));
    if (!written) {
        setMessage(QStringLiteral("The settings could not be exported: ") + written.error());
        return;
    }
    setMessage(QStringLiteral("Exported to ") + QFileInfo(path).fileName() + QLatin1Char('.'));
    Base::Log::app().notice("Settings exported");
}

void SettingsTransferSection::importSettings()
{
    UI::FilePickerRequest request;
    request.title = QStringLiteral("Import Settings");
    request.nameFilters = {settingsTransferFilter, QStringLiteral("Property lists (*.plist *.xml)")};
    const QStringList chosen = m_dependencies.filePicker.openFiles(this, request);
    if (chosen.isEmpty())
        return;
    // Read on the GUI thread: a FIFO or a device picked in its place is
    // refused rather than waited on.
    const Base::Result<std::optional<QByteArray>> bytes =
        Base::RegularFile::read(chosen.first(), SettingsArchive::largestArchive);
    if (!bytes) {
        setMessage(QStringLiteral("The settings could not be imported: ") + bytes.error());
        return;
    }
    if (!*bytes)
        return;
    const Base::Result<SettingsImport::Staged> staged = m_import->stage(**bytes, m_dependencies.now());
    if (!staged) {
        setMessage(staged.error());
        return;
    }
    auto* alert = new QMessageBox(QMessageBox::Question, QStringLiteral("Import Settings"),
                                  QStringLiteral("Reopen Tessary to import these settings?"), QMessageBox::NoButton, this);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(SettingsImport::confirmationLines(*staged).join(QLatin1Char('\n')));
    QPushButton* reopen = alert->addButton(QStringLiteral("Reopen and Import"), QMessageBox::AcceptRole);
    alert->addButton(QMessageBox::Cancel);
    alert->setDefaultButton(reopen);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QMessageBox::finished, this, [this, alert, reopen] { answered(alert->clickedButton() == reopen); });
    m_confirmation = alert;
    alert->open();
}

void SettingsTransferSection::answered(bool reopen)
{
    if (reopen) {
        if (m_dependencies.relaunch)
            m_dependencies.relaunch();
        return;
    }
    m_import->discardStaged();
    setMessage(QStringLiteral("Not imported. The backup was kept in Settings Backups."));
}

} // namespace Features::SettingsTransfer
