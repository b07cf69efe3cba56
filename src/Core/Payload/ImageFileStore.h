#pragma once

#include "Core/Payload/StoredImage.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace Base {
class Logger;
}

namespace Core {

// Turns image bytes into PNG files in one feature's folder, named by the
// SHA-256 of the PNG so that equal images share one file, and sweeps the files
// no stored payload names any more. Holds no mutable state; every call is
// synchronous file work for the caller's own thread.
class ImageFileStore {
public:
    using Naming = std::function<QString(const QString& digest)>;

    // The folder is the owner's and must exist; messages go to `log`.
    ImageFileStore(QString directory, qint64 maximumByteCount, const Base::Logger& log);

    const QString& directory() const { return m_directory; }
    qint64 maximumByteCount() const { return m_maximumByteCount; }

    // Nothing when the bytes are not a readable bitmap image, the PNG is over
    // the limit or it cannot be written. `named` maps the digest to the file
    // name; by default digest + ".png". A file already there is taken as the
    // same picture and not rewritten.
    std::optional<StoredImage> save(const QByteArray& bytes, const Naming& named = {}) const;

    // Deletes every file the store names by default (digest + ".png", and
    // the temporaries of its writes) that is not kept and was last modified
    // at least `grace` seconds ago; gives how many went. Other names, folders
    // and a folder that is a link are left alone.
    int removeFiles(const QSet<QString>& keep, double grace) const;
    // The same for a store whose `save` is given its own naming: `isOwnName`
    // says which names (and their temporaries) are the store's.
    int removeFiles(const QSet<QString>& keep, double grace,
                    const std::function<bool(const QString& name)>& isOwnName) const;

    // Decoding stops before an image whose pixels would take more than this.
    static constexpr qint64 maximumDecodedBytes = 128LL * 1024 * 1024;

private:
    QString m_directory;
    qint64 m_maximumByteCount;
    const Base::Logger* m_log;
};

} // namespace Core
