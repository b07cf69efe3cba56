#include "Features/Compress/Engine/CompressionEngine.h"

#include "Base/Log/Log.h"
#include "Base/Text/ByteCountFormat.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Engine/JobExpansion.h"
#include "Features/Compress/Engine/PhotoCopy.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Photo/VipsLibrary.h"
#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Plan/MediaTypes.h"
#include "Features/Compress/Video/TargetVideoTranscode.h"
#include "Features/Compress/Video/VideoCompression.h"
#include "Features/Compress/Video/VideoExport.h"
#include "Features/Compress/Video/VideoTranscoder.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Shell/Files/TemporaryRecord.h"

#include <QDateTime>
#include <QTimer>

#include <cmath>

namespace Features::Compress {

namespace {

constexpr double videoThumbnailSecond = 0.5;

QImage photoThumbnail(const QString& path)
{
    // The header first: a photo past the pixel limit gets no thumbnail either.
    if (!PhotoSource::open(path))
        return {};
    const std::optional<QByteArray> png = VipsLibrary::thumbnail(path, CompressionEngine::thumbnailSide);
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The copy of `original`, its "Compressed" folder in `record` while it is made.
CompressionOutcome recorded(Shell::TemporaryRecord* record, const QString& original,
                            const std::function<CompressionOutcome()>& make)
{
    if (!record)
        return make();
    const QString folder = CompressedFolder::folderFor(original);
    record->enter(folder);
    CompressionOutcome outcome = make();
    record->leave(folder);
    return outcome;
}

} // namespace

CompressionEngine::CompressionEngine(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_queue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.compress")))
    , m_thumbnailQueue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.compress.thumbnails")))
{
    // Confirming HEIC and AVIF costs an encoding each: off the GUI thread.
    m_thumbnailQueue->run([types = m_environment.writableTypes] { return types ? types() : QSet<QString>(); },
                          [this](QSet<QString> types) {
                              m_writableTypes = std::move(types);
                              m_writableKnown = true;
                              emit changed();
                          });
}

CompressionEngine::~CompressionEngine()
{
    if (m_video)
        m_video->cancel();
}

void CompressionEngine::setQuality(CompressionQuality quality)
{
    m_quality = quality;
    emit changed();
}

void CompressionEngine::setPhotoFormat(PhotoFormat format)
{
    m_photoFormat = format;
    emit changed();
}

void CompressionEngine::setPhotoTarget(std::optional<qint64> target)
{
    m_photoTarget = target;
    emit changed();
}

void CompressionEngine::setVideoTarget(std::optional<qint64> target)
{
    m_videoTarget = target;
    emit changed();
}

bool CompressionEngine::keeps(std::optional<qint64> original, qint64 copy)
{
    return original && *original > 0 && copy > 0
           && static_cast<double>(*original) * keepFactor >= static_cast<double>(copy);
}

bool CompressionEngine::isAvailable(PhotoFormat format) const
{
    const std::optional<QString> type = typeIdentifier(format);
    return !type || m_writableTypes.contains(*type);
}

CompressionEngine::Added CompressionEngine::add(const QStringList& paths)
{
    QSet<QString> known;
    for (const CompressionJob& job : std::as_const(m_jobs))
        known.insert(job.path);
    const auto isMedia = [](const QString& path) { return MediaTypes::kindOfName(path).has_value(); };
    const JobExpansion::Expanded expanded = JobExpansion::expand(paths, expansionLimit, isMedia);
    Added added;
    added.overLimit = expanded.leftOver;
    for (const QString& path : expanded.files) {
        const std::optional<MediaKind> kind = MediaTypes::kindOfName(path);
        if (m_jobs.size() >= jobLimit) {
            // Said, not dropped in silence: the page tells how many stayed out.
            if (kind && !known.contains(path))
                ++added.overLimit;
            continue;
        }
        if (!kind) {
            ++added.notMedia;
            continue;
        }
        if (known.contains(path))
            continue;
        known.insert(path);
        CompressionJob job;
        job.id = QUuid::createUuid();
        job.path = path;
        job.kind = *kind;
        job.originalBytes = CompressionPlan::fileSize(path);
        m_jobs.append(job);
        loadThumbnail(job);
    }
    emit changed();
    return added;
}

void CompressionEngine::remove(const QUuid& id)
{
    const CompressionJob* found = job(id);
    if (!found || (m_running && found->state == CompressionJob::State::working))
        return;
    m_jobs.removeIf([&id](const CompressionJob& job) { return job.id == id; });
    m_thumbnails.remove(id);
    emit changed();
}

void CompressionEngine::clearFinished()
{
    for (const CompressionJob& job : std::as_const(m_jobs))
        if (job.isFinished())
            m_thumbnails.remove(job.id);
    m_jobs.removeIf([](const CompressionJob& job) { return job.isFinished(); });
    emit changed();
}

void CompressionEngine::start()
{
    const bool waiting = std::any_of(m_jobs.cbegin(), m_jobs.cend(), [](const CompressionJob& job) {
        return job.state == CompressionJob::State::waiting;
    });
    if (m_running || !waiting)
        return;
    ++m_generation;
    m_running = true;
    m_batch = {};
    emit changed();
    next(m_generation);
}

void CompressionEngine::stop()
{
    // Dropped here, not retired: the worker is not the caller.
    if (m_video) {
        m_video->cancel();
        m_video.reset();
    }
    cancel();
}

void CompressionEngine::cancel()
{
    if (!m_running)
        return;
    ++m_generation;
    if (m_video) {
        m_video->cancel();
        retireVideo();
    }
    for (CompressionJob& job : m_jobs) {
        if (job.state == CompressionJob::State::working) {
            job.state = CompressionJob::State::waiting;
            job.progress = 0;
        }
    }
    finishBatch();
}

void CompressionEngine::next(quint64 generation)
{
    if (generation != m_generation)
        return;
    for (CompressionJob& job : m_jobs) {
        if (job.state != CompressionJob::State::waiting)
            continue;
        const std::optional<qint64> target = job.kind == MediaKind::video ? m_videoTarget : m_photoTarget;
        if (target && job.originalBytes && *target >= *job.originalBytes) {
            job.state = CompressionJob::State::keptAsIs;
            job.note = QStringLiteral("Already under ") + Base::ByteCountFormat::file(*target);
            continue;
        }
        job.note.reset();
        job.state = CompressionJob::State::working;
        job.progress = 0;
        const CompressionJob started = job;
        emit changed();
        if (started.kind == MediaKind::photo)
            compressPhoto(started, generation);
        else
            compressVideo(started, generation);
        return;
    }
    finishBatch();
}

void CompressionEngine::compressPhoto(const CompressionJob& job, quint64 generation)
{
    if (!prepareFolder(job.path)) {
        settle(job.id, CompressionOutcome::failure(CompressionError::writeFailed()));
        next(generation);
        return;
    }
    // A quit lets this finish (see stop): one photo, within the loader's frame-size bound.
    m_queue->run(
        [path = job.path, format = m_photoFormat, quality = photoQuality(m_quality), target = m_photoTarget,
         writable = m_writableTypes, known = m_writableKnown, types = m_environment.writableTypes,
         record = m_environment.record] {
            // A batch started before the types were worked out works them out here.
            const QSet<QString> writableTypes = known || !types ? writable : types();
            return recorded(record.get(), path, [&] { return PhotoCopy::make(path, format, quality, target, writableTypes); });
        },
        [this, id = job.id, path = job.path, generation](const CompressionOutcome& outcome) {
            if (generation != m_generation) {
                discard(path, outcome);
                return;
            }
            settle(id, outcome);
            next(generation);
        });
}

void CompressionEngine::compressVideo(const CompressionJob& job, quint64 generation)
{
    if (!prepareFolder(job.path)) {
        settle(job.id, CompressionOutcome::failure(CompressionError::writeFailed()));
        next(generation);
        return;
    }
    VideoCompression::Work work;
    if (m_videoTarget) {
        work = [path = job.path, target = *m_videoTarget, record = m_environment.record](const auto& progress,
                                                                                          const auto& cancelled) {
            return recorded(record.get(), path, [&] { return TargetVideoTranscode::run(path, target, progress, cancelled); });
        };
    } else {
        work = [path = job.path, presets = videoPresets(m_quality), record = m_environment.record](const auto& progress,
                                                                                                const auto& cancelled) {
            return recorded(record.get(), path, [&] { return VideoExport::run(path, presets, progress, cancelled); });
        };
    }
    const auto progress = [this, id = job.id, generation](double fraction) {
        CompressionJob* running = this->job(id);
        if (generation != m_generation || !running || running->state != CompressionJob::State::working)
            return;
        running->progress = fraction;
        emit changed();
    };
    const auto completion = [this, id = job.id, path = job.path, generation](const CompressionOutcome& outcome) {
        videoFinished(id, path, generation, outcome);
    };
    m_video = std::make_shared<VideoCompression>(std::move(work), progress, completion);
}

void CompressionEngine::videoFinished(const QUuid& id, const QString& original, quint64 generation,
                                      const CompressionOutcome& outcome)
{
    if (generation != m_generation) {
        discard(original, outcome);
        return;
    }
    retireVideo();
    settle(id, outcome);
    next(generation);
}

// The worker may be the caller: it goes once control is back in the event loop.
void CompressionEngine::retireVideo()
{
    if (!m_video)
        return;
    QTimer::singleShot(0, this, [retired = std::move(m_video)] {});
}

void CompressionEngine::settle(const QUuid& id, const CompressionOutcome& outcome)
{
    CompressionJob* settled = job(id);
    if (!settled) {
        if (outcome.succeeded())
            CompressedFolder::remove(outcome.path);
        return;
    }
    if (!outcome.succeeded()) {
        settled->state = CompressionJob::State::failed;
        settled->message = outcome.error->description();
        removeEmptyFolder(settled->path);
        emit changed();
        return;
    }
    const qint64 size = CompressionPlan::fileSize(outcome.path).value_or(0);
    const std::optional<qint64> original = settled->originalBytes;
    if (keeps(original, size)) {
        settled->state = CompressionJob::State::done;
        settled->output = outcome.path;
        settled->bytes = size;
        m_batch.saved += *original - size;
        if (settled->kind == MediaKind::video)
            ++m_batch.videos;
        else
            ++m_batch.photos;
    } else {
        CompressedFolder::remove(outcome.path);
        settled->state = CompressionJob::State::keptAsIs;
        settled->note.reset();
        removeEmptyFolder(settled->path);
    }
    emit changed();
}

bool CompressionEngine::prepareFolder(const QString& original)
{
    const QString folder = CompressedFolder::folderFor(original);
    const CompressedFolder::Preparation preparation = CompressedFolder::prepare(folder);
    if (preparation == CompressedFolder::Preparation::created)
        m_createdFolders.insert(folder);
    return preparation != CompressedFolder::Preparation::failed;
}

void CompressionEngine::removeEmptyFolder(const QString& original)
{
    const QString folder = CompressedFolder::folderFor(original);
    if (m_createdFolders.contains(folder) && CompressedFolder::removeIfEmpty(folder))
        m_createdFolders.remove(folder);
}

void CompressionEngine::discard(const QString& original, const CompressionOutcome& outcome)
{
    if (outcome.succeeded())
        CompressedFolder::remove(outcome.path);
    removeEmptyFolder(original);
}

void CompressionEngine::finishBatch()
{
    m_running = false;
    const int count = m_batch.photos + m_batch.videos;
    Base::Log::storage().notice("Compressed {} file(s), {} bytes smaller", Base::pub(count), Base::pub(m_batch.saved));
    if (m_environment.activityLog) {
        Core::DiskActivityEvent event;
        event.id = QUuid::createUuid();
        event.date = QDateTime::currentDateTime();
        event.kind = Core::DiskActivityEvent::Kind::compress;
        event.bytes = m_batch.saved;
        event.count = count;
        event.summary = CompressionPlan::summary(m_batch.photos, m_batch.videos);
        m_environment.activityLog().record(event);
    }
    m_batch = {};
    emit changed();
}

void CompressionEngine::loadThumbnail(const CompressionJob& job)
{
    if (job.kind == MediaKind::photo) {
        m_thumbnailQueue->run([path = job.path] { return photoThumbnail(path); },
                              [this, id = job.id](QImage image) {
                                  if (image.isNull() || !this->job(id))
                                      return;
                                  m_thumbnails.insert(id, std::move(image));
                                  emit thumbnailsChanged();
                              });
        return;
    }
    m_thumbnailQueue->run(
        [path = job.path] { return VideoTranscoder::still(path, videoThumbnailSecond, thumbnailSide); },
        [this, id = job.id](std::optional<VideoStill> still) {
            CompressionJob* found = this->job(id);
            if (!still || !found)
                return;
            if (std::isfinite(still->duration) && still->duration > 0) {
                found->duration = still->duration;
                emit changed();
            }
            if (!still->image.isNull()) {
                m_thumbnails.insert(id, std::move(still->image));
                emit thumbnailsChanged();
            }
        });
}

CompressionJob* CompressionEngine::job(const QUuid& id)
{
    for (CompressionJob& job : m_jobs)
        if (job.id == id)
            return &job;
    return nullptr;
}

} // namespace Features::Compress
