#include "Features/NetworkInspector/Http/HopByHop.h"

#include "Base/Text/SpacesAndTabs.h"

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

// The elements of a comma-separated field, trimmed, empty ones left out.
QStringList hopListElements(const HttpMessage::Headers& headers, QStringView name)
{
    QStringList elements;
    for (const QString& element : HttpMessage::header(name, headers).value_or(QString()).split(u',')) {
        const QString trimmed = Base::trimmedOfSpacesAndTabs(element);
        if (!trimmed.isEmpty())
            elements.append(trimmed);
    }
    return elements;
}

// "websocket" is "WebSocket"; a protocol named without a version is any of its versions.
bool isSameProtocol(const QString& named, const QString& offered)
{
    if (named.compare(offered, Qt::CaseInsensitive) == 0)
        return true;
    const QStringView namedName = QStringView(named).left(named.indexOf(u'/'));
    const QStringView offeredName = QStringView(offered).left(offered.indexOf(u'/'));
    return (!named.contains(u'/') || !offered.contains(u'/')) && namedName.compare(offeredName, Qt::CaseInsensitive) == 0;
}

} // namespace

QSet<QByteArray> HopByHop::fieldsIn(const HttpMessage::Headers& headers)
{
    // Looked for without a copy of each name: every message passes here.
    static const QLatin1String always[] = {QLatin1String("connection"), QLatin1String("proxy-connection"),
                                           QLatin1String("keep-alive"), QLatin1String("te"), QLatin1String("upgrade")};
    static const QSet<QByteArray> framingAndRouting{"content-length", "transfer-encoding", "host"};
    QSet<QByteArray> fields;
    for (auto field = headers.cbegin(); field != headers.cend(); ++field) {
        for (const QLatin1String name : always) {
            if (field.key().compare(name, Qt::CaseInsensitive) == 0)
                fields.insert(QByteArray(name.data(), name.size()));
        }
    }
    if (!fields.contains("connection"))
        return fields;
    for (const QString& option : hopListElements(headers, u"Connection")) {
        const QByteArray name = option.toLatin1().toLower();
        if (!framingAndRouting.contains(name))
            fields.insert(name);
    }
    return fields;
}

QStringList HopByHop::offeredProtocols(const HttpMessage::Headers& request)
{
    const QStringList options = hopListElements(request, u"Connection");
    const bool namesUpgrade = std::any_of(options.cbegin(), options.cend(), [](const QString& option) {
        return option.compare(QLatin1String("upgrade"), Qt::CaseInsensitive) == 0;
    });
    return namesUpgrade ? hopListElements(request, u"Upgrade") : QStringList();
}

bool HopByHop::switchesAsOffered(const HttpMessage::Headers& reply, const QStringList& offered)
{
    const QStringList named = hopListElements(reply, u"Upgrade");
    return !named.isEmpty() && std::all_of(named.cbegin(), named.cend(), [&offered](const QString& protocol) {
        return std::any_of(offered.cbegin(), offered.cend(),
                           [&protocol](const QString& each) { return isSameProtocol(protocol, each); });
    });
}

} // namespace Features::NetworkInspector
