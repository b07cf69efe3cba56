#include "Features/Scripts/ScriptFilterItem.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>

namespace Features::Scripts {

namespace {

std::optional<QString> nonEmptyText(const QJsonValue& value)
{
    std::optional<QString> text = ScriptFilterItem::text(value);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

// true and false, and the numbers 1 and 0; anything else counts as valid.
bool validity(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble() && value.toDouble() == 0)
        return false;
    return true;
}

std::optional<ScriptFilterItem::Icon> iconFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject icon = value.toObject();
    const std::optional<QString> path = nonEmptyText(icon.value(QLatin1String("path")));
    if (!path)
        return std::nullopt;
    const bool isFileIcon = icon.value(QLatin1String("type")).toString() == u"fileicon";
    return ScriptFilterItem::Icon{isFileIcon ? ScriptFilterItem::Icon::Kind::fileIcon : ScriptFilterItem::Icon::Kind::image,
                                  *path};
}

QList<ScriptFilterItem::Modifier> modifiersFrom(const QJsonValue& value, const QJsonValue& itemArguments)
{
    if (!value.isObject())
        return {};
    const QJsonObject mods = value.toObject();
    QStringList keys = mods.keys();
    std::sort(keys.begin(), keys.end()); // code-unit order: capitals first
    QList<ScriptFilterItem::Modifier> result;
    for (const QString& key : keys) {
        const QJsonValue entry = mods.value(key);
        if (!entry.isObject())
            continue;
        const QJsonObject modifier = entry.toObject();
        const QJsonValue arguments =
            modifier.contains(QLatin1String("arg")) ? modifier.value(QLatin1String("arg")) : itemArguments;
        result.append({key, ScriptFilterItem::argumentList(arguments), ScriptFilterItem::text(modifier.value(QLatin1String("subtitle"))),
                       validity(modifier.value(QLatin1String("valid")))});
    }
    return result;
}

} // namespace

std::optional<QString> ScriptFilterItem::text(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return std::nullopt;
}

QStringList ScriptFilterItem::argumentList(const QJsonValue& value)
{
    if (value.isArray()) {
        QStringList result;
        for (const QJsonValue& element : value.toArray()) {
            if (std::optional<QString> argument = text(element))
                result.append(*argument);
        }
        return result;
    }
    if (std::optional<QString> argument = text(value))
        return {*argument};
    return {};
}

std::optional<ScriptFilterItem> ScriptFilterItem::fromJson(const QJsonObject& object)
{
    const std::optional<QString> title = nonEmptyText(object.value(QLatin1String("title")));
    if (!title)
        return std::nullopt;
    ScriptFilterItem item{text(object.value(QLatin1String("uid"))), *title};
    item.subtitle = nonEmptyText(object.value(QLatin1String("subtitle")));
    item.arguments = argumentList(object.value(QLatin1String("arg")));
    item.isValid = validity(object.value(QLatin1String("valid")));
    item.autocomplete = text(object.value(QLatin1String("autocomplete")));
    item.quicklookURL = nonEmptyText(object.value(QLatin1String("quicklookurl")));
    item.icon = iconFrom(object.value(QLatin1String("icon")));
    if (const QJsonValue texts = object.value(QLatin1String("text")); texts.isObject()) {
        item.copyText = text(texts.toObject().value(QLatin1String("copy")));
        item.largeType = text(texts.toObject().value(QLatin1String("largetype")));
    }
    item.mods = modifiersFrom(object.value(QLatin1String("mods")), object.value(QLatin1String("arg")));
    return item;
}

} // namespace Features::Scripts
