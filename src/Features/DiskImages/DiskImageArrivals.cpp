#include "Features/DiskImages/DiskImageArrivals.h"

#include "Base/Threads/QueuedWork.h"

#include <QFileSystemWatcher>

namespace Features::DiskImages {

DiskImageArrivals::DiskImageArrivals(Sources sources, std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.diskimages.arrivals")))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(delay);
    connect(&m_debounce, &QTimer::timeout, this, [this] { look(); });
    const auto changed = [this] { m_debounce.start(); };
    if (m_sources.watchDevices)
        m_sources.watchDevices(this, changed);
    if (!m_sources.downloads.isEmpty()) {
        m_downloads = std::make_unique<QFileSystemWatcher>();
        m_downloads->addPath(m_sources.downloads);
        connect(m_downloads.get(), &QFileSystemWatcher::directoryChanged, this, changed);
    }
    look();
}

DiskImageArrivals::~DiskImageArrivals() = default;

void DiskImageArrivals::look()
{
    m_work->runLatest([mounted = m_sources.mounted] { return mounted(); },
        [this](const QList<MountedImage>& images) {
            QSet<QString> now;
            QList<MountedImage> fresh;
            for (const MountedImage& image : images) {
                now.insert(image.id());
                if (m_ready && !m_known.contains(image.id()) && !image.apps.isEmpty())
                    fresh.append(image);
            }
            m_known = now;
            m_ready = true;
            for (const MountedImage& image : std::as_const(fresh))
                emit arrived(image);
        });
}

} // namespace Features::DiskImages
