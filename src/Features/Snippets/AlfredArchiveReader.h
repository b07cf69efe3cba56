#pragma once

#include "Base/Result.h"
#include "Features/Snippets/AlfredCollection.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace Features::Snippets {

// Reads an Alfred collection (a ZIP archive) entry by entry into memory:
// nothing is unpacked to disk, no program runs, no entry's name is ever used
// as a path. Names that are absolute or climb with "..", files too large and
// files of other kinds count as "not a snippet"; links and folders are
// passed over. Blocking: call it off the GUI thread.
class AlfredArchiveReader {
public:
    struct Limits {
        qint64 archiveBytes = 50'000'000;
        qint64 fileBytes = 1'000'000;
        qsizetype snippets = 5'000;
        // Every entry's bytes together, as unpacked: a small archive that
        // unpacks to gigabytes is refused as too large.
        qint64 unpackedBytes = 100'000'000;
        std::chrono::milliseconds unpackTime{30'000};
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `shouldStop`, asked between pieces of work, ends a read nobody waits
    // for; it then fails as an archive that could not be unpacked.
    AlfredArchiveReader();
    explicit AlfredArchiveReader(Limits limits, Clock clock = &std::chrono::steady_clock::now,
                                 std::function<bool()> shouldStop = {});

    // The entries sorted by name, or the sentence of an AlfredImportError.
    Base::Result<AlfredCollection> read(const QString& archivePath) const;
    Base::Result<AlfredCollection> read(const QByteArray& archive) const;

private:
    class Walk;

    Limits m_limits;
    Clock m_clock;
    std::function<bool()> m_shouldStop;
};

} // namespace Features::Snippets
