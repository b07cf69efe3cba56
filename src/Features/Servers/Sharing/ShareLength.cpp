#include "Features/Servers/Sharing/ShareLength.h"

namespace Features::Servers {

QString ShareLengths::rawValue(ShareLength length)
{
    switch (length) {
    case ShareLength::thirtyMinutes: return QStringLiteral("thirtyMinutes");
    case ShareLength::twoHours: return QStringLiteral("twoHours");
    case ShareLength::eightHours: return QStringLiteral("eightHours");
    case ShareLength::untilStopped: return QStringLiteral("untilStopped");
    }
    return QStringLiteral("twoHours");
}

std::optional<ShareLength> ShareLengths::fromRawValue(const QString& value)
{
    for (const ShareLength length : all()) {
        if (rawValue(length) == value)
            return length;
    }
    return std::nullopt;
}

std::optional<qint64> ShareLengths::duration(ShareLength length)
{
    switch (length) {
    case ShareLength::thirtyMinutes: return 1800;
    case ShareLength::twoHours: return 7200;
    case ShareLength::eightHours: return 28800;
    case ShareLength::untilStopped: return std::nullopt;
    }
    return std::nullopt;
}

QString ShareLengths::title(ShareLength length)
{
    switch (length) {
    case ShareLength::thirtyMinutes: return QStringLiteral("30 minutes");
    case ShareLength::twoHours: return QStringLiteral("2 hours");
    case ShareLength::eightHours: return QStringLiteral("8 hours");
    case ShareLength::untilStopped: return QStringLiteral("Until stopped");
    }
    return {};
}

QString ShareLengths::endsSentence(ShareLength length)
{
    if (length == ShareLength::untilStopped)
        return QStringLiteral("It stays up until you stop it, this computer sleeps or Tessary quits.");
    return QStringLiteral("It stops by itself after %1, when this computer sleeps or when Tessary quits.")
        .arg(title(length));
}

} // namespace Features::Servers
