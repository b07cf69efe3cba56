#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// A way this desktop offers to send files somewhere.
struct ShareService {
    QString identifier;
    QString title;
    QString symbol;

    bool operator==(const ShareService&) const = default;
};

// The desktop's share services for files. GUI thread.
class FileSharing {
public:
    virtual ~FileSharing() = default;

    virtual QList<ShareService> services() const = 0;
    // One sentence when there are no services; nothing when there are.
    virtual std::optional<QString> unavailableReason() const = 0;
    // Hands the files to the service; fails when it could not be started.
    virtual Base::Result<void> share(const QString& service, const QStringList& paths) = 0;
};

} // namespace Platform
