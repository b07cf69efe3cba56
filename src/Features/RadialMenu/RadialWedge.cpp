#include "Features/RadialMenu/RadialWedge.h"

#include "Shell/Palette/Action.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace Features::RadialMenu {

QJsonObject RadialWedge::toJson() const
{
    QJsonObject object{{QStringLiteral("actionID"), actionID},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("symbol"), symbol}};
    if (iconPath)
        object.insert(QStringLiteral("iconPath"), *iconPath);
    return object;
}

std::optional<RadialWedge> RadialWedge::fromJson(const QJsonObject& object)
{
    const QJsonValue actionID = object.value(QStringLiteral("actionID"));
    const QJsonValue label = object.value(QStringLiteral("label"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue symbol = object.value(QStringLiteral("symbol"));
    const QJsonValue iconPath = object.value(QStringLiteral("iconPath"));
    if (!actionID.isString() || !label.isString() || !title.isString() || !symbol.isString())
        return std::nullopt;
    if (!iconPath.isUndefined() && !iconPath.isNull() && !iconPath.isString())
        return std::nullopt;
    RadialWedge wedge{actionID.toString(), label.toString(), title.toString(), symbol.toString(), std::nullopt};
    if (iconPath.isString())
        wedge.iconPath = iconPath.toString();
    return wedge;
}

std::optional<RadialWedge::Slots> RadialWedge::decodeSlots(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    Slots decoded;
    for (const QJsonValue& element : document.array()) {
        if (element.isNull()) {
            decoded.append(std::nullopt);
            continue;
        }
        const std::optional<RadialWedge> wedge = element.isObject() ? fromJson(element.toObject()) : std::nullopt;
        if (!wedge)
            return std::nullopt;
        decoded.append(*wedge);
    }
    return decoded;
}

QByteArray RadialWedge::encodeSlots(const Slots& wedges)
{
    QJsonArray array;
    for (const std::optional<RadialWedge>& wedge : wedges)
        array.append(wedge ? QJsonValue(wedge->toJson()) : QJsonValue(QJsonValue::Null));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

RadialWedge::Slots RadialWedge::padded(Slots wedges)
{
    // New places are empty.
    wedges.resize(slotCount);
    return wedges;
}

QString RadialWedge::shortLabel(const QString& title, int limit)
{
    QString label = title;
    for (const QLatin1StringView prefix : {QLatin1StringView("Open the "), QLatin1StringView("Show the "),
                                           QLatin1StringView("Open "), QLatin1StringView("Show "), QLatin1StringView("Run ")}) {
        if (label.startsWith(prefix)) {
            label.remove(0, prefix.size());
            break;
        }
    }
    if (!label.isEmpty())
        label.replace(0, 1, label.at(0).toUpper());
    if (label.size() <= limit)
        return label;
    return label.left(std::max(limit - 1, 0)).trimmed() + QChar(0x2026);
}

QString RadialWedge::shownLabel() const
{
    return label == shortLabel(title, labelLimit) ? shortLabel(title, std::numeric_limits<int>::max()) : label;
}

RadialWedge RadialWedge::forAction(const Shell::Action& action, const std::optional<QString>& label)
{
    return {action.id(), label.value_or(shortLabel(action.title(), labelLimit)), action.title(), action.symbol(),
            action.iconPath()};
}

RadialWedge RadialWedge::forPinned(const QString& path, bool isFolder)
{
    QString trimmedPath = path;
    while (trimmedPath.size() > 1 && trimmedPath.endsWith(QLatin1Char('/')))
        trimmedPath.chop(1);
    const QString name = trimmedPath.mid(trimmedPath.lastIndexOf(QLatin1Char('/')) + 1);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    return {filePrefix + path, shortLabel(stem, labelLimit), name,
            isFolder ? QStringLiteral("folder") : QStringLiteral("doc"), path};
}

std::optional<QString> RadialWedge::pinnedPath(const QString& actionID)
{
    if (!actionID.startsWith(filePrefix))
        return std::nullopt;
    return actionID.mid(filePrefix.size());
}

} // namespace Features::RadialMenu
