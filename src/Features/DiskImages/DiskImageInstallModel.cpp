#include "Features/DiskImages/DiskImageInstallModel.h"

#include "Base/Log/Log.h"
#include "Base/Threads/CancellationFlag.h"
#include "Base/Threads/QueuedWork.h"

#include <QDir>
#include <QFileInfo>

namespace Features::DiskImages {

DiskImageInstallModel::DiskImageInstallModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_stopping(std::make_shared<Base::CancellationFlag>())
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.diskimages")))
{
}

// The queue waits for its running piece, which ends within a read once stopped.
DiskImageInstallModel::~DiskImageInstallModel()
{
    stop();
}

void DiskImageInstallModel::stop()
{
    m_stopping->set();
}

void DiskImageInstallModel::setTrashesImage(bool on)
{
    if (m_trashesImage == on)
        return;
    m_trashesImage = on;
    emit changed();
}

void DiskImageInstallModel::refresh()
{
    const quint64 generation = ++m_generation;
    const QString folder = m_dependencies.applicationsFolder();
    m_work->run(
        [dependencies = m_dependencies, opened = m_opened, folder, stopped = Base::CancellationFlag::question(m_stopping)] {
            Listing listing;
            listing.images = dependencies.mounted();
            for (const MountedImage& image : opened) {
                const bool listed = std::any_of(listing.images.cbegin(), listing.images.cend(),
                    [&image](const MountedImage& each) { return each.id() == image.id(); });
                if (!listed && QFileInfo(image.imagePath).isFile())
                    listing.images.append(image);
            }
            for (const MountedImage& image : std::as_const(listing.images))
                for (const QString& app : image.apps) {
                    InstallCandidate candidate;
                    candidate.app = app;
                    candidate.image = image;
                    candidate.signature = dependencies.check(app, stopped);
                    candidate.version = dependencies.readInfo(app).version;
                    // Read here so that planning finds it known.
                    const QString installed = QDir::cleanPath(folder + QLatin1Char('/') + QFileInfo(app).fileName());
                    if (QFileInfo::exists(installed)) {
                        (void)dependencies.readInfo(installed);
                        if (dependencies.isRunning(installed))
                            listing.running.insert(installed);
                    }
                    listing.candidates.append(std::move(candidate));
                }
            return listing;
        },
        [this, generation, folder](Listing listing) {
            if (generation != m_generation)
                return;
            const QSet<QString> running = listing.running;
            m_images = std::move(listing.images);
            m_candidates = std::move(listing.candidates);
            for (InstallCandidate& candidate : m_candidates)
                candidate.plan = InstallPlan::make(candidate.app, folder, running, m_dependencies.readInfo);
            emit changed();
        });
}

void DiskImageInstallModel::open(const QString& path)
{
    m_working = true;
    m_message = QStringLiteral("Opening ") + QFileInfo(path).fileName() + QStringLiteral("…");
    emit changed();
    m_work->run([attach = m_dependencies.attach, path] { return attach(path); },
        [this](std::variant<MountedImage, InstallError> result) {
            m_working = false;
            if (const auto* error = std::get_if<InstallError>(&result)) {
                m_message = error->description();
            } else {
                m_message.reset();
                const MountedImage& image = std::get<MountedImage>(result);
                if (image.loops.isEmpty() && !m_opened.contains(image))
                    m_opened.append(image);
            }
            emit changed();
            refresh();
        });
}

void DiskImageInstallModel::install(const InstallCandidate& candidate)
{
    if (!candidate.plan || !candidate.signature)
        return;
    const QString folder = m_dependencies.applicationsFolder();
    const auto planned = InstallPlan::make(candidate.app, folder, runningOf(candidate.app, folder), m_dependencies.readInfo);
    if (const auto* refusal = std::get_if<InstallError>(&planned)) {
        m_message = refusal->description();
        emit changed();
        refresh();
        return;
    }
    const AppSignature signature = *candidate.signature;
    if (signature.kind == AppSignature::Kind::invalid) {
        m_message = InstallError::invalidSignature(signature.reason).description();
        emit changed();
        return;
    }
    const InstallPlan& plan = std::get<InstallPlan>(planned);
    if (!m_dependencies.confirm || !m_dependencies.confirm(candidate, plan, signature))
        return;
    const QString name = QFileInfo(candidate.app).completeBaseName();
    m_working = true;
    m_message = QStringLiteral("Installing ") + name + QStringLiteral("…");
    emit changed();
    const bool trashesImage = m_trashesImage && m_dependencies.mayTrashImage(candidate.image.imagePath);
    struct Outcome {
        std::variant<QString, InstallError> installed;
        QString note;
    };
    m_work->run(
        [dependencies = m_dependencies, candidate, plan, trashesImage, signature,
         stopped = Base::CancellationFlag::question(m_stopping)] {
            // Asked again of the copy itself, before it takes the app's name:
            // the file may have changed since it was listed, or while it was copied.
            const auto checkCopy = [&dependencies, &signature, &stopped](const QString& copy) -> std::optional<InstallError> {
                const AppSignature now = dependencies.check(copy, stopped);
                if (now == signature)
                    return std::nullopt;
                return InstallError::invalidSignature(now.kind == AppSignature::Kind::invalid
                        ? now.reason : QStringLiteral("it changed since it was checked"));
            };
            Outcome outcome{Installer::install(candidate.app, plan, dependencies.trash, checkCopy, stopped), {}};
            if (!std::holds_alternative<QString>(outcome.installed))
                return outcome;
            if (dependencies.registerApp)
                dependencies.registerApp(std::get<QString>(outcome.installed));
            if (!dependencies.eject(candidate.image))
                outcome.note = QStringLiteral("The disk image is still open; something is using it.");
            else if (trashesImage && !dependencies.trash(candidate.image.imagePath))
                outcome.note = QStringLiteral("The disk image could not be moved to the Trash.");
            return outcome;
        },
        [this, name, image = candidate.image](Outcome outcome) {
            m_working = false;
            if (const auto* error = std::get_if<InstallError>(&outcome.installed)) {
                m_message = error->description();
            } else {
                const QString& installed = std::get<QString>(outcome.installed);
                m_lastInstalled = installed;
                m_message = QStringLiteral("Installed ") + name + QStringLiteral(" in ") + QFileInfo(installed).absolutePath() + u'.'
                    + (outcome.note.isEmpty() ? QString() : u' ' + outcome.note);
                forget(image);
                Base::Log::app().notice("Installed an app from a disk image");
            }
            emit changed();
            refresh();
        });
}

void DiskImageInstallModel::ejectAll(const MountedImage& image)
{
    m_work->run([eject = m_dependencies.eject, image] { return eject(image); },
        [this, image](bool ejected) {
            if (!ejected) {
                m_message = image.name() + QStringLiteral(" is in use and was not ejected.");
                emit changed();
            } else {
                forget(image);
            }
            refresh();
        });
}

QSet<QString> DiskImageInstallModel::runningOf(const QString& app, const QString& folder) const
{
    const QString installed = QDir::cleanPath(folder + QLatin1Char('/') + QFileInfo(app).fileName());
    if (QFileInfo::exists(installed) && m_dependencies.isRunning(installed))
        return {installed};
    return {};
}

void DiskImageInstallModel::forget(const MountedImage& image)
{
    m_opened.removeIf([&image](const MountedImage& each) { return each.id() == image.id(); });
}

} // namespace Features::DiskImages
