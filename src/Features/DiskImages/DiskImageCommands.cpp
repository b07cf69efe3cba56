#include "Features/DiskImages/DiskImageCommands.h"

#include "Platform/Storage/DiskImageBackend.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace Features::DiskImages {

namespace {

// A loop device's file systems come a moment after it is set up.
constexpr int diskImageCommandsProbeTries = 20;
constexpr std::chrono::milliseconds diskImageCommandsProbePause{250};

const Platform::LoopDevice* diskImageCommandsLoop(const QList<Platform::LoopDevice>& loops, const QString& object)
{
    const auto found = std::find_if(loops.cbegin(), loops.cend(), [&object](const Platform::LoopDevice& loop) { return loop.object == object; });
    return found == loops.cend() ? nullptr : &*found;
}

} // namespace

DiskImageCommands::DiskImageCommands(Platform::DiskImageBackend& backend, Places places)
    : m_backend(backend)
    , m_places(std::move(places))
{
}

QStringList DiskImageCommands::mountRootsFor(const QString& user)
{
    return {QStringLiteral("/run/media/") + user, QStringLiteral("/media/") + user};
}

bool DiskImageCommands::isAppImage(const QString& path)
{
    return path.endsWith(QStringLiteral(".AppImage"), Qt::CaseInsensitive);
}

bool DiskImageCommands::isUnder(const QString& path, const QStringList& roots)
{
    const QString clean = QDir::cleanPath(path);
    return std::any_of(roots.cbegin(), roots.cend(), [&clean](const QString& root) {
        return clean.startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
    });
}

MountedImage DiskImageCommands::ofAppImage(const QString& path)
{
    MountedImage image;
    image.imagePath = path;
    image.apps = {path};
    return image;
}

QList<MountedImage> DiskImageCommands::appImagesIn(const QString& folder)
{
    QList<MountedImage> images;
    if (folder.isEmpty())
        return images;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink() && entry.isFile() && isAppImage(entry.fileName()))
            images.append(ofAppImage(entry.absoluteFilePath()));
    return images;
}

QList<MountedImage> DiskImageCommands::imagesOf(const QList<Platform::LoopDevice>& loops, qint64 uid, const QStringList& roots)
{
    QList<MountedImage> images;
    for (const Platform::LoopDevice& loop : loops) {
        if (loop.backingFile.isEmpty() || (loop.setupByUid && *loop.setupByUid != uid))
            continue;
        MountedImage image;
        image.imagePath = loop.backingFile;
        image.loops = {loop.object};
        for (const Platform::LoopDevice::Volume& volume : loop.volumes) {
            const auto point = std::find_if(volume.mountPoints.cbegin(), volume.mountPoints.cend(),
                [&roots](const QString& each) { return isUnder(each, roots); });
            if (point == volume.mountPoints.cend())
                continue;
            image.mountPoints.append(*point);
            image.filesystems.append(volume.filesystem);
        }
        if (!image.mountPoints.isEmpty())
            images.append(image);
    }
    return images;
}

MountedImage DiskImageCommands::contents(MountedImage image)
{
    for (const QString& point : std::as_const(image.mountPoints)) {
        const QFileInfoList entries = QDir(point).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink() || !entry.isFile())
                continue;
            if (isAppImage(entry.fileName()))
                image.apps.append(entry.absoluteFilePath());
            else if (entry.suffix().compare(QStringLiteral("deb"), Qt::CaseInsensitive) == 0)
                image.packages.append(entry.absoluteFilePath());
        }
    }
    return image;
}

QList<MountedImage> DiskImageCommands::mounted() const
{
    QList<MountedImage> images;
    if (const auto loops = m_backend.loopDevices(listingTimeout))
        for (const MountedImage& image : imagesOf(*loops, m_places.uid, m_places.mountRoots))
            images.append(contents(image));
    images.append(appImagesIn(m_places.downloads));
    return images;
}

std::variant<MountedImage, InstallError> DiskImageCommands::attach(const QString& path) const
{
    if (isAppImage(path)) {
        if (!QFileInfo(path).isFile())
            return InstallError::couldNotMount();
        return ofAppImage(path);
    }
    const auto loop = m_backend.setUpLoop(path, attachTimeout);
    if (!loop)
        return InstallError::couldNotMount();
    QList<Platform::LoopDevice::Volume> volumes;
    for (int attempt = 0; attempt < diskImageCommandsProbeTries && volumes.isEmpty(); ++attempt) {
        if (attempt > 0)
            QThread::msleep(diskImageCommandsProbePause.count());
        if (const auto loops = m_backend.loopDevices(listingTimeout))
            if (const Platform::LoopDevice* device = diskImageCommandsLoop(*loops, *loop))
                volumes = device->volumes;
    }
    MountedImage image;
    image.imagePath = path;
    image.loops = {*loop};
    for (const Platform::LoopDevice::Volume& volume : std::as_const(volumes)) {
        // The desktop may have mounted it already.
        QString point;
        for (const QString& each : volume.mountPoints)
            if (isUnder(each, m_places.mountRoots))
                point = each;
        if (point.isEmpty())
            if (const auto mounted = m_backend.mount(volume.filesystem, attachTimeout); mounted && isUnder(*mounted, m_places.mountRoots))
                point = *mounted;
        if (point.isEmpty())
            continue;
        image.mountPoints.append(point);
        image.filesystems.append(volume.filesystem);
    }
    if (image.mountPoints.isEmpty()) {
        // Nothing the person could open: the device goes again.
        for (const QString& filesystem : std::as_const(image.filesystems))
            (void)m_backend.unmount(filesystem, ejectTimeout);
        (void)m_backend.deleteLoop(*loop, ejectTimeout);
        return InstallError::couldNotMount();
    }
    return contents(image);
}

bool DiskImageCommands::eject(const MountedImage& image) const
{
    bool ejected = true;
    for (const QString& filesystem : image.filesystems)
        if (!m_backend.unmount(filesystem, ejectTimeout))
            ejected = false;
    for (const QString& loop : image.loops) {
        if (m_backend.deleteLoop(loop, ejectTimeout))
            continue;
        // The kernel clears a loop by itself once its last volume went.
        const auto loops = m_backend.loopDevices(listingTimeout);
        if (!loops || diskImageCommandsLoop(*loops, loop))
            ejected = false;
    }
    return ejected;
}

} // namespace Features::DiskImages
