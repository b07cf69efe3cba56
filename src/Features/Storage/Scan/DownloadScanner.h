#pragma once

#include "Features/Storage/Scan/DownloadCandidate.h"

#include <QList>
#include <QSet>

#include <functional>

class QThreadPool;

namespace Features::Storage {

// Looks at the top level of a downloads folder for installers used at least
// 3 days ago and anything else untouched for 90 days, measured, largest first.
class DownloadScanner {
public:
    using CancellationCheck = std::function<bool()>;

    static constexpr double installerDays = 3;
    static constexpr double oldDays = 90;

    static const QSet<QString>& installerExtensions();

    // Hidden entries are never looked at. Cancelling gives what was gathered.
    // Folders are measured with the help of `pool` when given.
    static QList<DownloadCandidate> scan(const QString& folder, const QDateTime& now, const CancellationCheck& isCancelled,
                                         QThreadPool* pool = nullptr);

    // The person's download folder (XDG_DOWNLOAD_DIR, else ~/Downloads).
    static QString downloadsFolder();
};

} // namespace Features::Storage
