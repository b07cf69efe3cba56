#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class QTimeZone;

namespace Features::Palette {

// Dates typed as text: an ISO 8601 internet date-time with its own offset
// (any year), else "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", the same two
// with "T", or "yyyy-MM-dd" alone, read in the given zone and accepted from
// 2001-01-01 up to, not including, 2100-01-01 UTC. Digits are ASCII and
// counted exactly; the person's locale plays no part.
class DateTextReader {
public:
    static std::optional<QDateTime> read(QStringView text, const QTimeZone& timeZone);

    // 2001-01-01 00:00:00 UTC and 2100-01-01 00:00:00 UTC, in seconds since 1970.
    static constexpr qint64 earliestSeconds = 978307200;
    static constexpr qint64 latestSeconds = 4102444800;
    // On or after the earliest, before the latest.
    static bool isWithinSpan(const QDateTime& date);

    static std::optional<QDateTime> internetDateTime(QStringView text);
    static std::optional<QDateTime> localPattern(QStringView text, const QTimeZone& timeZone);
};

} // namespace Features::Palette
