#pragma once

#include "Base/Files/StoreFile.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Payload/ImageFileStore.h"
#include "Features/Shelf/ShelfIncoming.h"
#include "Features/Shelf/ShelfItem.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Features::Shelf {

// What is on the shelf, newest first, kept across restarts in "shelf.json"
// with its images in "images/". The list is read once, at creation; every
// change writes it whole on the queue "com.tessary.shelf.store", which also
// stores and deletes the images, in the order of the changes. Only a missing
// file reads as an empty shelf: one that cannot be read or decoded is moved
// aside under a time-stamped name, no image is swept and nothing migrates.
// GUI thread.
class ShelfService : public QObject {
    Q_OBJECT
public:
    // "Shelf" in the support folder; only a service there migrates the
    // older list of paths.
    static QString defaultDirectory();

    ShelfService(QString directory, Core::SettingsRules& settings, QObject* parent = nullptr);
    ~ShelfService() override;

    const QList<ShelfItem>& items() const { return m_items; }
    const QString& directory() const { return m_directory; }
    const Core::ImageFileStore& images() const { return m_images; }
    QString imagePath(const ShelfItem& item) const;
    quint64 generation() const { return m_generation; }
    const QString& filePath() const { return m_file.path(); }

    // Local file addresses only, in their order; others are dropped.
    void add(const QList<QUrl>& urls);
    // Puts them at the top in their order, each once; an equal item already
    // there moves up. `completion` runs on this thread once they stand in
    // `items`, or were dropped.
    void add(const QList<ShelfIncoming>& incoming, std::function<void()> completion = {});
    void remove(const QSet<QUuid>& ids);
    void clear();
    // Takes off file items whose file has gone.
    void removeMissing();

    // Waits until the queue has done what it was given and its results are
    // in; for teardown and tests.
    void flush();
    // The clock that dates new items.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    static constexpr qint64 largestImage = 40LL * 1024 * 1024;
    // Threads made to write the pictures of one drop, at background priority.
    static constexpr int imageThreads = 4;
    static constexpr double sweepGraceSeconds = 60;
    // Far above any shelf a person keeps.
    static constexpr qsizetype largestFile = 256 * 1024 * 1024;
    // "Image " and the first 12 digits of the digest, ".png".
    static QString imageFileName(const QString& digest);
    static bool isImageFileName(const QString& name);

signals:
    void itemsChanged();

private:
    void load(Core::SettingsRules& settings, bool migrates);
    void insert(const QList<Core::Payload>& payloads);
    void save(const QList<ShelfItem>& removed);
    QDateTime now() const;

    QString m_directory;
    Base::StoreFile m_file;
    Core::ImageFileStore m_images;
    QList<ShelfItem> m_items;
    quint64 m_generation = 0;
    std::function<QDateTime()> m_now;
    // Last, so that the running piece ends before what it uses goes.
    Base::QueuedWork m_work;
};

} // namespace Features::Shelf
