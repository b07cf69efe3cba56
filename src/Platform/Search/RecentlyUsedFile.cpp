#include "Platform/Search/RecentlyUsedFile.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace Platform::Linux {

namespace {

std::optional<QDateTime> xbelDate(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void noteLaterDate(std::optional<QDateTime>& latest, const std::optional<QDateTime>& date)
{
    if (date && (!latest || *date > *latest))
        latest = date;
}

} // namespace

RecentlyUsedFile::LastUses RecentlyUsedFile::parse(const QByteArray& xml)
{
    LastUses uses;
    QXmlStreamReader reader(xml);
    QString path;
    std::optional<QDateTime> latest;
    auto finishBookmark = [&] {
        if (!path.isEmpty() && latest) {
            auto existing = uses.find(path);
            if (existing == uses.end() || *latest > existing.value())
                uses.insert(path, *latest);
        }
        path.clear();
        latest.reset();
    };
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            if (reader.name() == QLatin1String("bookmark")) {
                finishBookmark();
                const QUrl url(attributes.value(QLatin1String("href")).toString(), QUrl::StrictMode);
                if (url.isLocalFile())
                    path = url.toLocalFile();
                noteLaterDate(latest, xbelDate(attributes.value(QLatin1String("modified"))));
                noteLaterDate(latest, xbelDate(attributes.value(QLatin1String("visited"))));
            } else if (reader.name() == QLatin1String("application") && !path.isEmpty()) {
                noteLaterDate(latest, xbelDate(attributes.value(QLatin1String("modified"))));
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("bookmark")) {
            finishBookmark();
        }
    }
    return uses;
}

} // namespace Platform::Linux
