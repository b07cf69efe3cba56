#pragma once

#include <QDateTime>
#include <QString>

class QLocale;
class QTimeZone;

namespace Features::Palette {

// How the developer-tool rows write an instant.
class DevToolDateTexts {
public:
    // Abbreviated date and time with seconds in the person's locale and zone:
    // "Dec 16, 2026, 5:26:31 PM".
    static QString local(const QDateTime& date, const QLocale& locale, const QTimeZone& timeZone);
    // "2026-12-16T17:26:31Z".
    static QString iso8601(const QDateTime& date);
    // "in 3 hours", "yesterday", "2 weeks ago", "now".
    static QString relative(const QDateTime& date, const QDateTime& now);
    // Since 1970, the fraction dropped toward zero.
    static qint64 wholeSeconds(const QDateTime& date);
    static qint64 wholeMilliseconds(const QDateTime& date);
};

} // namespace Features::Palette
