#include "Features/Clipboard/ClipboardMonitor.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/SecureInput.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace Features::Clipboard {

// What a tick knew when it started a read.
struct ClipboardMonitor::PollContext {
    std::optional<QString> sourceID;
    std::optional<QString> sourceName;
    QSet<QString> ignoredIDs;
    bool ignoreSecretLooking = true;
    bool secureInput = false;
};

struct ClipboardMonitor::ReadResult {
    quint64 generation = 0;
    std::optional<Core::Payload> payload;
    bool markedPrivate = false;
    // Made by an application the person ignores: refused before anything is read.
    bool ignoredSource = false;
    PollContext context;
};

namespace {

// The copy's source is the program that holds it, never the one that
// happens to be in front: another program unnamed where its window names
// none, and Tessary only when Tessary wrote it.
void nameSource(const Platform::PasteboardHolder& holder, std::optional<QString>& id, std::optional<QString>& name)
{
    if (holder.isOurs) {
        id.reset();
        name = QCoreApplication::applicationName();
    } else if (holder.app) {
        id = holder.app->id;
        name = holder.app->name;
    } else {
        id.reset();
        name = QStringLiteral("another program");
    }
}

std::optional<Core::Payload> payloadOfContents(const Platform::PasteboardContents& contents, const ClipboardImageStore& images)
{
    switch (contents.kind()) {
    case Platform::PasteboardContents::Kind::text: {
        const QString& text = *contents.textValue();
        if (text.size() > ClipboardMonitor::longestText) {
            Base::Log::clipboard().info("A text is {} characters; over the limit, not keeping it",
                                        Base::pub(qint64(text.size())));
            return std::nullopt;
        }
        return Core::Payload::text(text);
    }
    case Platform::PasteboardContents::Kind::image: {
        std::optional<Core::StoredImage> stored = images.files().save(*contents.imageValue());
        return stored ? std::optional<Core::Payload>(Core::Payload::image(*stored)) : std::nullopt;
    }
    case Platform::PasteboardContents::Kind::files: {
        QList<Core::PayloadFile> files;
        for (const QString& path : *contents.filesValue())
            files.append({path});
        return Core::Payload::files(files);
    }
    }
    return std::nullopt;
}

} // namespace

ClipboardMonitor::ClipboardMonitor(Platform::Pasteboard& pasteboard, Platform::FrontmostApplication& frontmost,
                                   Platform::SecureInput& secureInput, const ClipboardSettings& settings,
                                   ClipboardImageStore images, SecretRules rules, LinkCleaning cleanLink,
                                   QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_frontmost(frontmost)
    , m_secureInput(secureInput)
    , m_settings(settings)
    , m_images(std::move(images))
    , m_rules(std::move(rules))
    , m_cleanLink(std::move(cleanLink))
    , m_timer(new QTimer(this))
    , m_watchdog(new QTimer(this))
    , m_lastChangeCount(pasteboard.changeCount())
    , m_readQueue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.clipboard-read")))
{
    // Larger copies are left with their owner, never transferred.
    m_pasteboard.limitReads(longestText, Core::ImageFileStore::maximumDecodedBytes);
    connect(m_timer, &QTimer::timeout, this, &ClipboardMonitor::poll);
    // Queued, so that a write of our own has set the last change count before
    // its change is looked at.
    connect(
        &m_pasteboard, &Platform::Pasteboard::changed, this,
        [this] {
            if (isRunning())
                poll();
        },
        Qt::QueuedConnection);
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, [this] {
        if (m_readGeneration != m_watchedGeneration)
            return;
        Base::Log::clipboard().error("Pasteboard read timed out; abandoning and resuming polling");
        ++m_readGeneration;
        m_readInFlight = false;
        pollAfterRead();
    });
}

ClipboardMonitor::~ClipboardMonitor() = default;

void ClipboardMonitor::start(double interval)
{
    stop();
    m_lastChangeCount = m_pasteboard.changeCount();
    m_running = true;
    // A pasteboard that tells its changes is never looked at for nothing.
    if (m_pasteboard.announcesChanges())
        return;
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->start(int(interval * 1000));
}

void ClipboardMonitor::pollAfterRead()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isRunning())
                poll();
        },
        Qt::QueuedConnection);
}

void ClipboardMonitor::stop()
{
    m_running = false;
    m_timer->stop();
    m_watchdog->stop();
    ++m_readGeneration;
    m_readInFlight = false;
}

bool ClipboardMonitor::isRunning() const
{
    return m_running;
}

void ClipboardMonitor::armWatchdog(quint64 generation)
{
    m_watchedGeneration = generation;
    m_watchdog->start(m_readTimeoutMs);
}

void ClipboardMonitor::poll()
{
    if (m_readInFlight)
        return;
    const qint64 count = m_pasteboard.changeCount();
    if (count == m_lastChangeCount)
        return;
    m_lastChangeCount = count;

    PollContext context;
    // The application in front stands in where the desktop does not tell who holds the copy.
    context.sourceID = m_frontmost.identifier();
    context.sourceName = m_frontmost.name();
    context.ignoredIDs = m_settings.ignoredDesktopIDs();
    context.ignoreSecretLooking = m_settings.ignoreSecretLooking();
    context.secureInput = m_secureInput.isEnabled();
    // Refused before anything is read, the types included.
    if (context.secureInput && m_settings.ignoreDuringSecureInput()) {
        refuse();
        return;
    }

    m_readInFlight = true;
    const quint64 generation = ++m_readGeneration;
    armWatchdog(generation);

    // The types are asked first; a copy marked private is never read.
    const auto refusedAsPrivate = [isMarkedPrivate = m_rules.isMarkedPrivate,
                                   ignoreConcealed = m_settings.ignoreConcealed()](const QStringList& types) {
        return ignoreConcealed && isMarkedPrivate && isMarkedPrivate(types);
    };
    QPointer<ClipboardMonitor> self(this);
    Platform::Pasteboard* pasteboard = &m_pasteboard;
    m_readQueue->async([self, pasteboard, images = m_images, refusedAsPrivate, context, generation] {
        ReadResult result;
        result.generation = generation;
        result.context = context;
        if (const std::optional<Platform::PasteboardHolder> holder = pasteboard->holder())
            nameSource(*holder, result.context.sourceID, result.context.sourceName);
        const std::optional<QString>& source = result.context.sourceID;
        result.ignoredSource = source && result.context.ignoredIDs.contains(*source);
        if (!result.ignoredSource) {
            const Platform::PasteboardReading reading
                = pasteboard->read([refusedAsPrivate](const QStringList& types) { return !refusedAsPrivate(types); });
            result.markedPrivate = refusedAsPrivate(reading.types);
            if (reading.tooLarge)
                Base::Log::clipboard().info("A copy is over the size limit; not keeping it");
            if (reading.contents)
                result.payload = payloadOfContents(*reading.contents, images);
        }
        // Through the application, so a result still arrives, and its image is
        // dropped, when the monitor has gone.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result, images] {
                if (self)
                    self->handle(result);
                else if (result.payload && result.payload->imageValue())
                    QFile::remove(images.pathOf(result.payload->imageValue()->fileName));
            },
            Qt::QueuedConnection);
    });
}

void ClipboardMonitor::dropImage(const std::optional<Core::Payload>& payload)
{
    const Core::StoredImage* image = payload ? payload->imageValue() : nullptr;
    if (image && !(isImageNamed && isImageNamed(image->fileName)))
        QFile::remove(m_images.pathOf(image->fileName));
}

void ClipboardMonitor::refuse()
{
    ++m_blockedCount;
    if (onBlocked)
        onBlocked(m_blockedCount);
}

void ClipboardMonitor::handle(const ReadResult& result)
{
    if (result.generation != m_readGeneration) {
        dropImage(result.payload);
        return;
    }
    m_watchdog->stop();
    m_readInFlight = false;
    pollAfterRead();
    const PollContext& context = result.context;

    if (result.ignoredSource || result.markedPrivate) {
        refuse();
        return;
    }
    if (!result.payload)
        return;
    const Core::Payload& payload = *result.payload;
    if (const QString* text = payload.textValue(); text && text->trimmed().isEmpty())
        return;
    // Secure input was on and refusing during it was switched on while reading.
    if (context.secureInput && m_settings.ignoreDuringSecureInput()) {
        dropImage(result.payload);
        refuse();
        return;
    }
    bool accepted = true;
    switch (payload.kind()) {
    case Core::Payload::Kind::text:
        accepted = !(context.ignoreSecretLooking && m_rules.looksLikeSecret && m_rules.looksLikeSecret(*payload.textValue()));
        break;
    case Core::Payload::Kind::image:
        break;
    case Core::Payload::Kind::files:
        accepted = !payload.filesValue()->isEmpty();
        break;
    }
    if (!accepted) {
        refuse();
        return;
    }
    if (m_paused) {
        dropImage(result.payload);
        return;
    }
    if (onCapture)
        onCapture(ClipboardCapture{cleaned(payload), context.sourceID, context.sourceName});
}

Core::Payload ClipboardMonitor::cleaned(const Core::Payload& payload)
{
    const QString* text = payload.textValue();
    if (!text || !m_cleanLink || !m_settings.cleansTrackingParameters())
        return payload;
    const std::optional<QString> link = m_cleanLink(*text);
    if (!link)
        return payload;
    m_pasteboard.writeText(*link);
    m_lastChangeCount = m_pasteboard.changeCount();
    Base::Log::clipboard().info("Removed tracking parameters from a copied link");
    return Core::Payload::text(*link);
}

} // namespace Features::Clipboard
