#pragma once

#include "Features/Compress/Engine/CompressionJob.h"
#include "Features/Compress/Engine/JobTotals.h"
#include "Features/Compress/Plan/CompressionOutcome.h"
#include "Features/Compress/Plan/CompressionQuality.h"
#include "Features/Compress/Plan/PhotoFormat.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Shell {
class TemporaryRecord;
}

namespace Core {
class DiskActivityLog;
}

namespace Features::Compress {

class VideoCompression;

// The list of compression jobs and the one batch that runs them, one at a
// time, into the "Compressed" folder beside each original. A copy is kept only
// when at least 2 % smaller; originals never change. Lives on the GUI thread;
// photo copies run on "com.tessary.compress", thumbnails on
// "com.tessary.compress.thumbnails", each video on a worker of its own. Keeps
// no settings: every launch starts at balanced, the same format, no target.
class CompressionEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int jobLimit = 1000;
    static constexpr int expansionLimit = 1000;
    static constexpr double keepFactor = 0.98;
    static constexpr int thumbnailSide = 120;

    // How files reach the disk and the activity log; tests replace the log.
    struct Environment {
        std::function<Core::DiskActivityLog&()> activityLog;
        // The photo types this computer can write, worked out off the GUI thread.
        std::function<QSet<QString>()> writableTypes;
        // Holds each "Compressed" folder while a copy's temporary may be in it.
        std::shared_ptr<Shell::TemporaryRecord> record;
    };

    // What one add left out.
    struct Added {
        int notMedia = 0;
        int overLimit = 0;
    };

    explicit CompressionEngine(Environment environment, QObject* parent = nullptr);
    ~CompressionEngine() override;

    const QList<CompressionJob>& jobs() const { return m_jobs; }
    CompressionQuality quality() const { return m_quality; }
    void setQuality(CompressionQuality quality);
    PhotoFormat photoFormat() const { return m_photoFormat; }
    void setPhotoFormat(PhotoFormat format);
    std::optional<qint64> photoTarget() const { return m_photoTarget; }
    void setPhotoTarget(std::optional<qint64> target);
    std::optional<qint64> videoTarget() const { return m_videoTarget; }
    void setVideoTarget(std::optional<qint64> target);
    bool isRunning() const { return m_running; }
    QImage thumbnail(const QUuid& id) const { return m_thumbnails.value(id); }

    // Whether a copy is kept: both sizes known and above 0, and the copy at
    // most 0.98 of the original.
    static bool keeps(std::optional<qint64> original, qint64 copy);

    bool isAvailable(PhotoFormat format) const;
    Added add(const QStringList& paths);
    void remove(const QUuid& id);
    void clearFinished();
    JobTotals totals() const { return JobTotals::of(m_jobs); }
    void start();
    void cancel();
    // Cancels, and waits for the video's worker, which ends within a packet
    // and removes its temporary. A photo's piece is let finish: it is
    // encoded in memory and its temporary lives only while it is written.
    void stop();

signals:
    void changed();
    void thumbnailsChanged();

private:
    struct Batch {
        int photos = 0;
        int videos = 0;
        qint64 saved = 0;
    };

    void next(quint64 generation);
    void compressPhoto(const CompressionJob& job, quint64 generation);
    void compressVideo(const CompressionJob& job, quint64 generation);
    void videoFinished(const QUuid& id, const QString& original, quint64 generation, const CompressionOutcome& outcome);
    void settle(const QUuid& id, const CompressionOutcome& outcome);
    bool prepareFolder(const QString& original);
    void removeEmptyFolder(const QString& original);
    void discard(const QString& original, const CompressionOutcome& outcome);
    void finishBatch();
    void loadThumbnail(const CompressionJob& job);
    void retireVideo();
    CompressionJob* job(const QUuid& id);

    Environment m_environment;
    QList<CompressionJob> m_jobs;
    CompressionQuality m_quality = CompressionQuality::balanced;
    PhotoFormat m_photoFormat = PhotoFormat::same;
    std::optional<qint64> m_photoTarget;
    std::optional<qint64> m_videoTarget;
    bool m_running = false;
    QHash<QUuid, QImage> m_thumbnails;
    QSet<QString> m_writableTypes;
    bool m_writableKnown = false;
    quint64 m_generation = 0;
    Batch m_batch;
    QSet<QString> m_createdFolders;
    std::shared_ptr<VideoCompression> m_video;
    // Last, so that their running work ends before what it refers to goes.
    std::unique_ptr<Base::QueuedWork> m_queue;
    std::unique_ptr<Base::QueuedWork> m_thumbnailQueue;
};

} // namespace Features::Compress
