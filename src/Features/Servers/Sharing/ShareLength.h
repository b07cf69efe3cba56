#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Servers {

// How long a share stays up.
enum class ShareLength { thirtyMinutes, twoHours, eightHours, untilStopped };

class ShareLengths {
public:
    static QList<ShareLength> all()
    {
        return {ShareLength::thirtyMinutes, ShareLength::twoHours, ShareLength::eightHours, ShareLength::untilStopped};
    }
    static QString rawValue(ShareLength length);
    static std::optional<ShareLength> fromRawValue(const QString& value);
    // Seconds; none until stopped.
    static std::optional<qint64> duration(ShareLength length);
    // "30 minutes" … "Until stopped".
    static QString title(ShareLength length);
    // When the share ends, as the confirmation says it.
    static QString endsSentence(ShareLength length);
};

} // namespace Features::Servers
