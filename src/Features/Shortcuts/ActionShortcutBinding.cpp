#include "Features/Shortcuts/ActionShortcutBinding.h"

#include "Core/Settings/JsonRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Features::Shortcuts {

namespace {

// A JSON string literal, escaped as the JSON writer escapes it.
QByteArray bindingJsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray orderedShortcutJson(const Core::GlobalShortcut& shortcut)
{
    return "{\"keyCode\":" + QByteArray::number(shortcut.keyCode) + ",\"carbonModifiers\":"
           + QByteArray::number(shortcut.carbonModifiers) + ",\"character\":" + bindingJsonString(shortcut.character)
           + '}';
}

} // namespace

QByteArray ActionShortcutBinding::encodeList(const QList<ActionShortcutBinding>& bindings)
{
    QByteArray json = "[";
    for (const ActionShortcutBinding& binding : bindings) {
        if (json.size() > 1)
            json += ',';
        json += "{\"actionID\":" + bindingJsonString(binding.actionID) + ",\"shortcut\":"
                + orderedShortcutJson(binding.shortcut) + ",\"title\":" + bindingJsonString(binding.title) + '}';
    }
    return json + ']';
}

std::optional<ActionShortcutBinding> ActionShortcutBinding::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("actionID"));
    const QJsonValue shortcut = object.value(QStringLiteral("shortcut"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    if (!id.isString() || !shortcut.isObject() || !title.isString())
        return std::nullopt;
    const auto decoded = Core::GlobalShortcut::fromJson(shortcut.toObject());
    if (!decoded)
        return std::nullopt;
    return ActionShortcutBinding{id.toString(), *decoded, title.toString()};
}

Base::Result<QList<ActionShortcutBinding>> ActionShortcutBinding::decodeList(const QByteArray& bytes)
{
    return Core::JsonRecords::decodeList<ActionShortcutBinding>(bytes);
}

} // namespace Features::Shortcuts
