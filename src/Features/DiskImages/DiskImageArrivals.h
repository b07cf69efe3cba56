#pragma once

#include "Features/DiskImages/MountedImage.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace Base {
class QueuedWork;
}

namespace Features::DiskImages {

// Notices a disk image with an app mounted, or an AppImage arriving in
// Downloads: the disk service's device and mount changes and inotify on
// Downloads, then `delay` later a listing on a queue of its own. What was
// there at the start is never offered. Exists while the offer is on.
class DiskImageArrivals : public QObject {
    Q_OBJECT
public:
    struct Sources {
        std::function<QList<MountedImage>()> mounted; // blocks; called on the queue
        std::function<void(QObject* context, std::function<void()> changed)> watchDevices;
        QString downloads;
    };

    DiskImageArrivals(Sources sources, std::chrono::milliseconds delay, QObject* parent = nullptr);
    ~DiskImageArrivals() override;

    // Once the first listing is in.
    bool isReady() const { return m_ready; }

signals:
    // A new image holding at least one app.
    void arrived(const Features::DiskImages::MountedImage& image);

private:
    void look();

    Sources m_sources;
    QTimer m_debounce;
    std::unique_ptr<QFileSystemWatcher> m_downloads;
    QSet<QString> m_known;
    bool m_ready = false;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::DiskImages
