#include "Features/Servers/StoredDate.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace Features::Servers::StoredDate {

QString text(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

std::optional<QDateTime> fromText(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(Z|[+-]\d{2}:\d{2})$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    const QString zone = match.captured(7);
    if (zone != u"Z") {
        offset = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60;
        if (offset >= 24 * 3600)
            return std::nullopt;
        if (zone.startsWith(u'-'))
            offset = -offset;
    }
    return QDateTime(day, time, QTimeZone(offset)).toUTC();
}

} // namespace Features::Servers::StoredDate
