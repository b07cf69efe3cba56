#include "Features/DiskImages/UI/DiskImageInstallWindowController.h"

#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"
#include "Base/Threads/QueuedWork.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/DiskImages/AppMenuEntry.h"
#include "Features/DiskImages/BundleInfo.h"
#include "Features/DiskImages/DiskImageArrivals.h"
#include "Features/DiskImages/DiskImageCommands.h"
#include "Features/DiskImages/DiskImageInstallModel.h"
#include "Features/DiskImages/DiskImagesSettings.h"
#include "Features/DiskImages/InstallConfirmation.h"
#include "Features/DiskImages/UI/DiskImageInstallView.h"
#include "Core/Applications/AppImageFile.h"
#include "Platform/Applications/AppProcesses.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Storage/DiskImageBackend.h"
#include "Platform/Storage/FileOpeners.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/Storage/Trash.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "UI/Kit/FilePicker.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace Features::DiskImages {

namespace {

QString installWindowUserName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString installWindowDataHome()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    return configured.startsWith(u'/') ? configured : QDir::homePath() + QStringLiteral("/.local/share");
}

bool installWindowConfirm(const InstallCandidate& candidate, const InstallPlan& plan, const AppSignature& signature, QWidget* parent)
{
    const InstallConfirmation confirmation = InstallConfirmation::make(QFileInfo(candidate.app).completeBaseName(), plan, signature);
    QMessageBox box(confirmation.isWarning ? QMessageBox::Warning : QMessageBox::Question, confirmation.title, confirmation.title,
        QMessageBox::NoButton, parent);
    box.setInformativeText(confirmation.text);
    QPushButton* install = box.addButton(QStringLiteral("Install"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(install);
    box.exec();
    return box.clickedButton() == install;
}

} // namespace

DiskImageInstallWindowController::DiskImageInstallWindowController(Platform::Backends& platform, Core::SettingsRules& rules,
                                                                   UI::FilePicker& picker, UI::WindowRoom room)
    : m_platform(platform)
    , m_rules(rules)
    , m_picker(picker)
    , m_room(std::move(room))
{
}

DiskImageInstallWindowController::~DiskImageInstallWindowController()
{
    m_arrivals.reset();
    m_window.reset();
    m_model.reset();
}

void DiskImageInstallWindowController::stop()
{
    if (m_model)
        m_model->stop();
}

void DiskImageInstallWindowController::sweepLeftCopies()
{
    if (!m_sweep)
        m_sweep = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.diskimages.sweep"));
    m_sweep->run([folder = InstallPlan::applicationsPath(QDir::homePath())] { return Installer::sweepTemporaries(folder); },
                 [](int removed) {
                     if (removed > 0)
                         Base::Log::app().notice("Removed {} hidden copies an install left in Applications", removed);
                 });
}

DiskImageInstallModel& DiskImageInstallWindowController::model()
{
    if (m_model)
        return *m_model;
    m_commands = std::make_shared<DiskImageCommands>(m_platform.storage().diskImages(),
        DiskImageCommands::Places{DiskImageCommands::mountRootsFor(installWindowUserName()),
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), qint64(::getuid())});
    m_appImages = std::make_shared<Core::AppImageFile>();
    Platform::Trash& trash = m_platform.storage().trash();
    Platform::AppProcesses& processes = m_platform.applications().appProcesses();
    const QString home = QDir::homePath();
    DiskImageInstallModel::Dependencies dependencies{
        [commands = m_commands] { return commands->mounted(); },
        [commands = m_commands](const QString& path) { return commands->attach(path); },
        [commands = m_commands](const MountedImage& image) { return commands->eject(image); },
        &AppSignature::check,
        [appImages = m_appImages](const QString& path) { return BundleInfo::of(*appImages, path); },
        [&trash](const QString& path) -> Base::Result<void> {
            const QFileInfo item(path);
            const auto moved = trash.moveToTrash(item.absolutePath(), item.fileName());
            if (!moved)
                return Base::failure(moved.error());
            return {};
        },
        [appImages = m_appImages](const QString& installed) {
            if (const auto contents = appImages->read(installed); contents && AppMenuEntry::isUsableId(contents->id))
                (void)AppMenuEntry::write(installWindowDataHome(), contents->id, contents->keys, contents->icon, installed);
        },
        [&processes](const QString& installed) { return processes.anyRuns({}, installed); },
        [home] { return InstallPlan::applicationsFolder(home); },
        [home](const QString& image) { return Installer::canTrash(image, home); },
        [this](const InstallCandidate& candidate, const InstallPlan& plan, const AppSignature& signature) {
            return installWindowConfirm(candidate, plan, signature, m_window.get());
        },
    };
    m_model = std::make_unique<DiskImageInstallModel>(std::move(dependencies));
    return *m_model;
}

void DiskImageInstallWindowController::show()
{
    const bool made = !m_window;
    if (made) {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
        m_window->setWindowTitle(QStringLiteral("Install from Disk Image"));
        m_window->resize(520, 380);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Platform::FileOpeners& openers = m_platform.storage().fileOpeners();
        layout->addWidget(new DiskImageInstallView(model(),
            {[this] { choose(); },
                [&openers](const QString& package) {
                    // Handed to the desktop's own choice for packages; never run here.
                    if (const auto application = openers.defaultApplication(package))
                        (void)openers.open(package, *application);
                },
                [](const QString& app) {
                    const QFileInfo program(app);
                    Base::LoggedLaunch::start({.executable = program.absoluteFilePath(), .currentDirectory = program.absolutePath()},
                                              Base::Log::app());
                }},
            m_window.get()));
    }
    model().refresh();
    if (made)
        m_room.centre(*m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void DiskImageInstallWindowController::choose()
{
    UI::FilePickerRequest request;
    request.title = QStringLiteral("Choose a Disk Image");
    request.startFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    request.nameFilters = {QStringLiteral("Disk images and AppImages (*.iso *.ISO *.img *.IMG *.AppImage *.appimage)")};
    const QStringList chosen = m_picker.openFiles(m_window.get(), request);
    if (chosen.isEmpty())
        return;
    model().open(chosen.first());
}

void DiskImageInstallWindowController::applyWatching()
{
    m_arrivals.reset();
    if (!m_rules.read(DiskImagesSettings::offersInstall))
        return;
    model(); // which makes the commands
    Platform::DiskImageBackend& backend = m_platform.storage().diskImages();
    m_arrivals = std::make_unique<DiskImageArrivals>(
        DiskImageArrivals::Sources{[commands = m_commands] { return commands->mounted(); },
            [&backend](QObject* context, std::function<void()> changed) { backend.watch(context, std::move(changed)); },
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)},
        std::chrono::seconds(1));
    QObject::connect(m_arrivals.get(), &DiskImageArrivals::arrived, m_arrivals.get(), [this] { show(); });
}

} // namespace Features::DiskImages
