#pragma once

#include "Features/DiskImages/InstallError.h"
#include "Features/DiskImages/MountedImage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <variant>

namespace Platform {
class DiskImageBackend;
struct LoopDevice;
}

namespace Features::DiskImages {

// The disk images the person attached as loop devices, attaching one
// read-only and mounting its volumes, ejecting one, and what their volumes
// offer; downloaded AppImages count as images holding one app. Keeps no
// state; every call blocks on the disk service: call it off the GUI thread.
class DiskImageCommands {
public:
    struct Places {
        QStringList mountRoots; // where the person's volumes are mounted
        QString downloads;
        qint64 uid = 0;
    };

    static constexpr std::chrono::seconds listingTimeout{10};
    static constexpr std::chrono::seconds attachTimeout{120};
    static constexpr std::chrono::seconds ejectTimeout{30};

    DiskImageCommands(Platform::DiskImageBackend& backend, Places places);

    // With their contents; the images first, then Downloads' AppImages.
    QList<MountedImage> mounted() const;
    // An AppImage is its own image; any other file is set up as a loop
    // device and its file systems mounted.
    std::variant<MountedImage, InstallError> attach(const QString& path) const;
    // Unmounts every volume and deletes the loop devices, trying each even
    // after one failed; true when all went.
    bool eject(const MountedImage& image) const;

    // Fills apps and packages from the top level of the volumes; links and
    // hidden items are never offered.
    static MountedImage contents(MountedImage image);
    // The loops set up by `uid` (or by nobody known) with a volume mounted
    // under one of the roots; contents not filled.
    static QList<MountedImage> imagesOf(const QList<Platform::LoopDevice>& loops, qint64 uid, const QStringList& roots);
    // "/run/media/<user>" and "/media/<user>".
    static QStringList mountRootsFor(const QString& user);
    static bool isAppImage(const QString& path);
    static bool isUnder(const QString& path, const QStringList& roots);
    static MountedImage ofAppImage(const QString& path);
    // The top-level AppImages of a folder, each as its own image.
    static QList<MountedImage> appImagesIn(const QString& folder);

private:
    Platform::DiskImageBackend& m_backend;
    Places m_places;
};

} // namespace Features::DiskImages
