#pragma once

#include "Features/DiskImages/InstallCandidate.h"
#include "Features/DiskImages/Installer.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace Base {
class CancellationFlag;
class QueuedWork;
}

namespace Features::DiskImages {

// The install window's state: the open images and their apps, each with its
// signature and plan, and installing one: re-planned, asked, copied, its
// image ejected and, when wished and allowed, its file moved to the Trash.
// Touched on the GUI thread; everything slow runs one piece at a time on
// "com.tessary.diskimages".
class DiskImageInstallModel : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Block; called on the queue.
        std::function<QList<MountedImage>()> mounted;
        std::function<std::variant<MountedImage, InstallError>(const QString& path)> attach;
        std::function<bool(const MountedImage&)> eject;
        // Reads no further once the question given says stop.
        std::function<AppSignature(const QString& app, const std::function<bool()>& stopped)> check;
        InstallPlan::ReadInfo readInfo; // from any thread; cached, so planning reads what the queue read
        Installer::TrashItem trash;
        // After an install, on the queue: the app's menu entry.
        std::function<void(const QString& installed)> registerApp;
        // Whether a process runs from this installed file; on the queue at
        // a listing, on the GUI thread at an install.
        std::function<bool(const QString& installed)> isRunning;
        // On the GUI thread.
        std::function<QString()> applicationsFolder;
        std::function<bool(const QString& imagePath)> mayTrashImage;
        // Asks the person; true to go on.
        std::function<bool(const InstallCandidate&, const InstallPlan&, const AppSignature&)> confirm;
    };

    explicit DiskImageInstallModel(Dependencies dependencies, QObject* parent = nullptr);
    ~DiskImageInstallModel() override;

    const QList<MountedImage>& images() const { return m_images; }
    const QList<InstallCandidate>& candidates() const { return m_candidates; }
    bool isWorking() const { return m_working; }
    const std::optional<QString>& message() const { return m_message; }
    const std::optional<QString>& lastInstalled() const { return m_lastInstalled; }
    bool trashesImage() const { return m_trashesImage; }
    void setTrashesImage(bool on);

    // Lists again; only the newest listing is kept.
    void refresh();
    // Attaches a file the person chose, then lists again.
    void open(const QString& path);
    void install(const InstallCandidate& candidate);
    void ejectAll(const MountedImage& image);
    // The queue's work stops where it is: a check's gpgv has its input
    // ended, an install's hidden copy is removed, and what was installed
    // stays as it was. Dropping the model stops it too.
    void stop();

signals:
    void changed();

private:
    struct Listing {
        QList<MountedImage> images;
        QList<InstallCandidate> candidates;
        QSet<QString> running;
    };

    QSet<QString> runningOf(const QString& app, const QString& folder) const;

    void forget(const MountedImage& image);

    Dependencies m_dependencies;
    QList<MountedImage> m_images;
    QList<InstallCandidate> m_candidates;
    bool m_working = false;
    std::optional<QString> m_message;
    std::optional<QString> m_lastInstalled;
    bool m_trashesImage = true;
    quint64 m_generation = 0;
    // AppImages chosen from elsewhere than Downloads, listed until installed or ejected.
    QList<MountedImage> m_opened;
    std::shared_ptr<Base::CancellationFlag> m_stopping;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::DiskImages
