#include "Features/Shelf/ShelfService.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/ParallelEach.h"
#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Shelf/ShelfSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSemaphore>

namespace Features::Shelf {

namespace {

QSet<QString> shelfServiceImageNames(const QList<ShelfItem>& items)
{
    QSet<QString> names;
    for (const ShelfItem& item : items) {
        if (const Core::StoredImage* image = item.payload.imageValue())
            names.insert(image->fileName);
    }
    return names;
}

bool shelfServiceIsLowerHex(QStringView text)
{
    for (const QChar character : text) {
        if (!((character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f')))
            return false;
    }
    return true;
}

void shelfServiceDelete(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        QFile::remove(QDir(folder).filePath(name));
}

} // namespace

QString ShelfService::defaultDirectory()
{
    return Base::ApplicationSupport::directory() + QStringLiteral("/Shelf");
}

ShelfService::ShelfService(QString directory, Core::SettingsRules& settings, QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_file(m_directory + QStringLiteral("/shelf.json"), largestFile, Base::Log::shelf(),
             "The shelf list could not be read; moved it aside: {}")
    , m_images(m_directory + QStringLiteral("/images"), largestImage, Base::Log::shelf())
    , m_work(QStringLiteral("com.tessary.shelf.store"))
{
    Base::ApplicationSupport::createPrivateFolder(m_directory);
    Base::ApplicationSupport::createPrivateFolder(m_images.directory());
    load(settings, QDir(m_directory).absolutePath() == QDir(defaultDirectory()).absolutePath());
}

ShelfService::~ShelfService()
{
    // What was handed to the queue reaches the disk; results still on their
    // way back are dropped.
    QSemaphore done;
    m_work.run([&done] { done.release(); });
    done.acquire();
}

QString ShelfService::imageFileName(const QString& digest)
{
    return QStringLiteral("Image ") + digest.left(12) + QStringLiteral(".png");
}

bool ShelfService::isImageFileName(const QString& name)
{
    // "Image " + 12 digits + ".png", or an interrupted write's ".XXXXXX" after it.
    constexpr qsizetype named = 6 + 12 + 4;
    if ((name.size() != named && name.size() != named + 7) || !name.startsWith(QStringLiteral("Image ")))
        return false;
    if (!shelfServiceIsLowerHex(QStringView(name).sliced(6, 12)) || QStringView(name).sliced(18, 4) != u".png")
        return false;
    return name.size() == named || name.at(named) == u'.';
}

QString ShelfService::imagePath(const ShelfItem& item) const
{
    const Core::StoredImage* image = item.payload.imageValue();
    return image ? QDir(m_images.directory()).filePath(image->fileName) : QString();
}

void ShelfService::load(Core::SettingsRules& settings, bool migrates)
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes) {
        // Missing is empty; a file set aside neither migrates nor sweeps.
        if (m_file.hasSetAside() || !migrates)
            return;
        const QStringList paths = settings.read(ShelfSettings::legacyItems);
        if (paths.isEmpty())
            return;
        const QDateTime added = now();
        for (const QString& path : paths)
            m_items.append(ShelfItem{QUuid::createUuid(), Core::Payload::files({Core::PayloadFile{path}}), added});
        settings.write(ShelfSettings::legacyItems, QStringList());
        save({});
        return;
    }
    Base::Result<QList<ShelfItem>> decoded = Core::JsonRecords::decodeList<ShelfItem>(*bytes);
    if (!decoded) {
        m_file.keepAside(decoded.error());
        return;
    }
    m_items = std::move(decoded).value();
    m_work.run([images = m_images, keep = shelfServiceImageNames(m_items)] {
        images.removeFiles(keep, sweepGraceSeconds, isImageFileName);
    });
}

QDateTime ShelfService::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTimeUtc();
}

void ShelfService::add(const QList<QUrl>& urls)
{
    QList<ShelfIncoming> incoming;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            incoming.append(ShelfIncoming::file(QDir::cleanPath(url.toLocalFile())));
    }
    add(incoming);
}

void ShelfService::add(const QList<ShelfIncoming>& incoming, std::function<void()> completion)
{
    const auto hasImage = std::any_of(incoming.begin(), incoming.end(),
                                      [](const ShelfIncoming& value) { return value.kind == ShelfIncoming::Kind::image; });
    if (!hasImage) {
        QList<Core::Payload> payloads;
        for (const ShelfIncoming& value : incoming) {
            payloads.append(value.kind == ShelfIncoming::Kind::file
                                ? Core::Payload::files({Core::PayloadFile{value.value}})
                                : Core::Payload::text(value.value));
        }
        insert(payloads);
        if (completion)
            completion();
        return;
    }
    m_work.run(
        [images = m_images, incoming] {
            // Pictures are decoded and written again in parallel, a drop of
            // screenshots being hundreds of them; the order stays the drop's.
            // The threads run at background priority: they fill the cores,
            // and the desktop must not wait for them.
            QList<std::optional<Core::Payload>> made(incoming.size());
            Base::ParallelEach::runInBackground(
                incoming.size(),
                [&](qsizetype index) {
                    const ShelfIncoming& value = incoming.at(index);
                    if (value.kind == ShelfIncoming::Kind::file) {
                        made[index] = Core::Payload::files({Core::PayloadFile{value.value}});
                    } else if (value.kind == ShelfIncoming::Kind::text) {
                        made[index] = Core::Payload::text(value.value);
                    } else if (std::optional<Core::StoredImage> stored = images.save(value.bytes, imageFileName)) {
                        made[index] = Core::Payload::image(std::move(*stored));
                    }
                },
                imageThreads);
            QList<Core::Payload> payloads;
            for (std::optional<Core::Payload>& payload : made) {
                if (payload)
                    payloads.append(std::move(*payload));
            }
            return payloads;
        },
        [this, generation = m_generation, completion = std::move(completion)](QList<Core::Payload> payloads) {
            if (generation == m_generation) {
                insert(payloads);
            } else {
                // Cleared meanwhile: the add is dropped with the files it wrote.
                const QSet<QString> named = shelfServiceImageNames(m_items);
                QStringList orphans;
                for (const Core::Payload& payload : payloads) {
                    if (const Core::StoredImage* image = payload.imageValue(); image && !named.contains(image->fileName))
                        orphans.append(image->fileName);
                }
                if (!orphans.isEmpty())
                    m_work.run([folder = m_images.directory(), orphans] { shelfServiceDelete(folder, orphans); });
            }
            if (completion)
                completion();
        });
}

void ShelfService::insert(const QList<Core::Payload>& payloads)
{
    if (payloads.isEmpty())
        return;
    const QDateTime added = now();
    // Each once, the first of equals standing; an equal item already on the
    // shelf gives way. Keys are hashed: a long shelf takes a large drop at once.
    QSet<QString> keys;
    QList<ShelfItem> items;
    for (const Core::Payload& payload : payloads) {
        QString key = payload.dedupeKey();
        if (keys.contains(key))
            continue;
        keys.insert(std::move(key));
        items.append(ShelfItem{QUuid::createUuid(), payload, added});
    }
    for (const ShelfItem& item : std::as_const(m_items)) {
        if (!keys.contains(item.payload.dedupeKey()))
            items.append(item);
    }
    m_items = std::move(items);
    save({});
    Base::Log::shelf().notice("{} item(s) put on the shelf", payloads.size());
}

void ShelfService::remove(const QSet<QUuid>& ids)
{
    QList<ShelfItem> removed;
    QList<ShelfItem> kept;
    for (const ShelfItem& item : std::as_const(m_items))
        (ids.contains(item.id) ? removed : kept).append(item);
    if (removed.isEmpty())
        return;
    m_items = kept;
    save(removed);
}

void ShelfService::clear()
{
    if (m_items.isEmpty())
        return;
    ++m_generation;
    const QList<ShelfItem> removed = std::exchange(m_items, {});
    save(removed);
}

void ShelfService::removeMissing()
{
    const qsizetype before = m_items.size();
    m_items.removeIf([](const ShelfItem& item) { return !item.exists(); });
    if (m_items.size() != before)
        save({});
}

void ShelfService::save(const QList<ShelfItem>& removed)
{
    const QSet<QString> named = shelfServiceImageNames(m_items);
    QStringList orphans;
    for (const ShelfItem& item : removed) {
        const Core::StoredImage* image = item.payload.imageValue();
        if (image && !named.contains(image->fileName) && !orphans.contains(image->fileName))
            orphans.append(image->fileName);
    }
    // Encoded on the queue too: a copy of the list costs nothing until the
    // next change, while a long shelf takes tens of milliseconds to encode.
    m_work.run([file = &m_file, items = m_items, folder = m_images.directory(), orphans] {
        const Base::Result<void> written = file->write(Core::JsonRecords::encodeList(items));
        if (!written)
            Base::Log::shelf().error("Could not save the shelf: {}", Base::pub(written.error()));
        shelfServiceDelete(folder, orphans);
    });
    emit itemsChanged();
}

void ShelfService::flush()
{
    // Finishes may queue more work (a cleared add's files), so drain twice.
    for (int round = 0; round < 2; ++round) {
        QSemaphore done;
        m_work.run([&done] { done.release(); });
        done.acquire();
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace Features::Shelf
