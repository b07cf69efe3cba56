#include "Support/AtspiStandIn.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace AtspiStandIn {

QDBusArgument& operator<<(QDBusArgument& argument, const WireReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const WireAction& action)
{
    argument.beginStructure();
    argument << action.name << action.description << action.keyBinding;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireAction& action)
{
    argument.beginStructure();
    argument >> action.name >> action.description >> action.keyBinding;
    argument.endStructure();
    return argument;
}

WireReference at(const QString& service, const QString& path)
{
    return {service, QDBusObjectPath(path)};
}

void registerTypes()
{
    qDBusRegisterMetaType<WireReference>();
    qDBusRegisterMetaType<QList<WireReference>>();
    qDBusRegisterMetaType<WireAction>();
    qDBusRegisterMetaType<QList<WireAction>>();
}

bool AccessibleTree::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const auto node = nodes.constFind(message.path());
    if (node == nodes.constEnd())
        return false;
    const QString member = message.member();
    const TextState text = texts.value(message.path());
    QVariantList answer;
    if (member == "Get" && message.arguments().value(1).toString() == "Parent") {
        answer = {QVariant::fromValue(QDBusVariant(QVariant::fromValue(at(service, node->parent))))};
    } else if (member == "Get" && message.arguments().value(0).toString() == "org.a11y.atspi.Selection") {
        if (!node->selecting)
            return false;
        answer = {QVariant::fromValue(QDBusVariant(int(node->selected.size())))};
    } else if (member == "GetSelectedChild" && node->selecting) {
        const int index = message.arguments().value(0).toInt();
        if (index < 0 || index >= node->selected.size())
            return false;
        answer = {QVariant::fromValue(node->handsBackNull ? at(QString(), QStringLiteral("/org/a11y/atspi/null"))
                                                          : at(service, node->selected.at(index)))};
    } else if (member == "Get") {
        answer = {QVariant::fromValue(QDBusVariant(node->name))};
    } else if (member == "GetRole") {
        answer = {node->role};
    } else if (member == "GetState") {
        const uint first = (node->enabled ? 1u << 8 : 0u) | (node->active ? 1u << 1 : 0u) | (text.focused ? 1u << 12 : 0u)
                           | (node->isSelected ? 1u << 23 : 0u);
        answer = {QVariant::fromValue(QList<uint>{first, 0u})};
    } else if (member == "GetChildren") {
        answer = {QVariant::fromValue(node->children)};
    } else if (member == "GetActions") {
        answer = {QVariant::fromValue(QList<WireAction>{{"click", "", node->keyBinding}})};
    } else if (member == "DoAction") {
        performed.append(message.path());
        answer = {true};
    } else if (member == "GetNSelections") {
        answer = {text.selectionEnd > text.selectionStart ? 1 : 0};
    } else if (member == "GetSelection") {
        answer = {text.selectionStart, text.selectionEnd};
    } else if (member == "GetText" && message.arguments().size() == 2) {
        textsAsked.append(message.path());
        const int start = message.arguments().at(0).toInt();
        const int end = message.arguments().at(1).toInt();
        answer = {text.text.mid(start, end - start)};
    } else if (member == "GetMatches" && hasCollection) {
        QList<WireReference> focused;
        for (auto other = texts.cbegin(); other != texts.cend(); ++other) {
            if (other->focused)
                focused.append(at(service, other.key()));
        }
        answer = {QVariant::fromValue(focused)};
    } else {
        return false;
    }
    connection.send(message.createReply(answer));
    return true;
}

} // namespace AtspiStandIn
