#include "Features/AppUpdates/Appcast.h"

#include "Features/AppUpdates/AppVersion.h"

#include <QXmlStreamReader>

#include <utility>

namespace Features::AppUpdates {

QString Appcast::localName(const QString& name)
{
    const QStringList pieces = name.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.last();
}

QList<AppcastItem> Appcast::read(const QByteArray& xml)
{
    QList<AppcastItem> items;
    std::optional<AppcastItem> current;
    QString text;
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(entityExpansionLimit);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            text.clear();
            const QString name = localName(reader.qualifiedName().toString());
            if (name == QLatin1String("item")) {
                current = AppcastItem{};
            } else if (current && name == QLatin1String("enclosure")) {
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    const QString key = localName(attribute.qualifiedName().toString());
                    if (key == QLatin1String("version") && !current->version)
                        current->version = attribute.value().toString();
                    else if (key == QLatin1String("shortVersionString") && !current->shortVersion)
                        current->shortVersion = attribute.value().toString();
                }
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Plain character data only: a value given as CDATA counts as empty.
            if (!reader.isCDATA())
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString name = localName(reader.qualifiedName().toString());
            const QString value = text.trimmed();
            if (name == QLatin1String("item")) {
                if (current)
                    items.append(*std::exchange(current, std::nullopt));
            } else if (current && !value.isEmpty()) {
                if (name == QLatin1String("version"))
                    current->version = value;
                else if (name == QLatin1String("shortVersionString"))
                    current->shortVersion = value;
                else if (name == QLatin1String("minimumSystemVersion"))
                    current->minimumSystemVersion = value;
                else if (name == QLatin1String("channel"))
                    current->channel = value;
                else if (name == QLatin1String("title"))
                    current->title = value;
                else if (name == QLatin1String("releaseNotesLink")) {
                    const QUrl link(value, QUrl::StrictMode);
                    if (link.isValid() && link.scheme() == QLatin1String("https"))
                        current->releaseNotes = link;
                }
            }
            text.clear();
            break;
        }
        default:
            break;
        }
    }
    return items;
}

std::optional<AppcastItem> Appcast::latest(const QList<AppcastItem>& items, const std::optional<QString>& systemVersion)
{
    std::optional<AppcastItem> best;
    const auto versionOf = [](const AppcastItem& item) { return item.version ? *item.version : *item.shortVersion; };
    for (const AppcastItem& item : items) {
        if (item.channel || (!item.version && !item.shortVersion))
            continue;
        if (systemVersion && item.minimumSystemVersion && AppVersion::isNewer(*item.minimumSystemVersion, *systemVersion))
            continue;
        if (!best || AppVersion::isNewer(versionOf(item), versionOf(*best)))
            best = item;
    }
    return best;
}

} // namespace Features::AppUpdates
