#include "Platform/Desktop/Accessibility/AtspiNode.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <utility>

namespace Platform::Linux {

namespace {

const QString atspiNodeAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString atspiNodeAction = QStringLiteral("org.a11y.atspi.Action");

std::optional<qint64> processIdOfConnection(const QDBusConnection& bus, const QString& service, int timeoutMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("GetConnectionUnixProcessID"));
    message << service;
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().first().toLongLong();
}

// The walk for the focused element when the application has no Collection:
// its windows and what they hold, this far.
constexpr int deepestFocus = 12;
constexpr int mostNodesForFocus = 400;

// Collection's match rule for "in the focused state": (states, their match
// type, attributes, their match type, roles, their match type, interfaces,
// their match type, invert). Match type 1 is "all of these".
QVariant focusedRule()
{
    QDBusArgument rule;
    rule.beginStructure();
    rule << QList<int>{int(1u << AtspiNode::stateFocused), 0} << 1;
    rule.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    rule.endMap();
    rule << 1 << QList<int>{} << 1 << QStringList{} << 1 << false;
    rule.endStructure();
    return QVariant::fromValue(rule);
}

// One (so) structure at the argument's place: a bus name and an object path.
AccessibleReference structureReference(const QDBusArgument& argument)
{
    AccessibleReference reference;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> reference.service >> path;
    argument.endStructure();
    reference.path = path.path();
    return reference;
}

} // namespace

const QString AtspiNode::accessibleRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

AtspiNode::AtspiNode(QDBusConnection bus, AccessibleReference reference, int timeoutMs)
    : m_bus(std::move(bus)), m_reference(std::move(reference)), m_timeoutMs(timeoutMs)
{
}

std::optional<QVariant> AtspiNode::call(const QString& interface, const QString& method, const QVariantList& arguments) const
{
    const auto all = answers(interface, method, arguments);
    return all ? std::optional<QVariant>(all->first()) : std::nullopt;
}

std::optional<QVariantList> AtspiNode::answers(const QString& interface, const QString& method,
                                               const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(m_reference.service, m_reference.path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, m_timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments();
}

std::optional<QString> AtspiNode::name() const
{
    const auto inner = property(atspiNodeAccessible, QStringLiteral("Name"));
    if (!inner || inner->typeId() != QMetaType::QString)
        return std::nullopt;
    return inner->toString();
}

std::optional<uint> AtspiNode::role() const
{
    const auto value = call(atspiNodeAccessible, QStringLiteral("GetRole"));
    if (!value || value->typeId() != QMetaType::UInt)
        return std::nullopt;
    return value->toUInt();
}

std::optional<bool> AtspiNode::hasState(uint state) const
{
    const auto value = call(atspiNodeAccessible, QStringLiteral("GetState"));
    if (!value || !value->canConvert<QDBusArgument>())
        return std::nullopt;
    QList<uint> words;
    value->value<QDBusArgument>() >> words;
    return stateIn(words, state);
}

std::optional<bool> AtspiNode::stateIn(const QList<uint>& words, uint state)
{
    const auto word = state / 32;
    if (word >= uint(words.size()))
        return std::nullopt;
    return (words.at(word) >> (state % 32)) & 1u;
}

std::optional<QList<AccessibleReference>> AtspiNode::children() const
{
    const auto value = call(atspiNodeAccessible, QStringLiteral("GetChildren"));
    if (!value || !value->canConvert<QDBusArgument>())
        return std::nullopt;
    return references(value->value<QDBusArgument>());
}

std::optional<QList<std::array<QString, 3>>> AtspiNode::actions() const
{
    const auto value = call(atspiNodeAction, QStringLiteral("GetActions"));
    if (!value || !value->canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value->value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(sss)"))
        return std::nullopt;
    QList<std::array<QString, 3>> list;
    argument.beginArray();
    while (!argument.atEnd()) {
        std::array<QString, 3> action;
        argument.beginStructure();
        argument >> action[0] >> action[1] >> action[2];
        argument.endStructure();
        list.append(action);
    }
    argument.endArray();
    return list;
}

std::optional<AtspiNode> AtspiNode::findInWindows(int deepest, int most,
                                                 const std::function<bool(const AtspiNode&)>& matches) const
{
    const auto windows = children();
    if (!windows)
        return std::nullopt;
    QList<std::pair<AtspiNode, int>> queue;
    for (const AccessibleReference& window : *windows) {
        AtspiNode node = at(window);
        if (node.hasState(stateActive).value_or(false))
            queue.prepend({node, 1});
        else
            queue.append({node, 1});
    }
    for (int searched = 0; !queue.isEmpty() && searched < most; ++searched) {
        const auto [node, depth] = queue.takeFirst();
        if (matches(node))
            return node;
        if (depth >= deepest)
            continue;
        if (const auto below = node.children()) {
            for (const AccessibleReference& child : *below)
                queue.append({node.at(child), depth + 1});
        }
    }
    return std::nullopt;
}

std::optional<AtspiNode> AtspiNode::focused() const
{
    constexpr uint canonicalOrder = 1;
    const auto found = call(QStringLiteral("org.a11y.atspi.Collection"), QStringLiteral("GetMatches"),
                            {focusedRule(), canonicalOrder, 1, true});
    if (found && found->canConvert<QDBusArgument>()) {
        const auto references = AtspiNode::references(found->value<QDBusArgument>());
        if (references && !references->isEmpty())
            return at(references->first());
    }
    return findInWindows(deepestFocus, mostNodesForFocus,
                         [](const AtspiNode& node) { return node.hasState(stateFocused).value_or(false); });
}

std::optional<AtspiNode> AtspiNode::parent() const
{
    const auto value = property(atspiNodeAccessible, QStringLiteral("Parent"));
    if (!value || !value->canConvert<QDBusArgument>())
        return std::nullopt;
    const auto reference = AtspiNode::reference(value->value<QDBusArgument>());
    if (!reference)
        return std::nullopt;
    return at(*reference);
}

std::optional<AccessibleReference> AtspiNode::reference(const QDBusArgument& argument)
{
    if (argument.currentSignature() != QLatin1String("(so)"))
        return std::nullopt;
    AccessibleReference reference = structureReference(argument);
    if (reference.path.isEmpty() || reference.path == QLatin1String("/org/a11y/atspi/null"))
        return std::nullopt;
    return reference;
}

std::optional<QVariant> AtspiNode::property(const QString& interface, const QString& name) const
{
    const auto value = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    if (!value || !value->canConvert<QDBusVariant>())
        return std::nullopt;
    return value->value<QDBusVariant>().variant();
}

std::optional<AtspiNode> AtspiNode::application(const QDBusConnection& bus, qint64 processId, int timeoutMs)
{
    const AtspiNode registry(bus, {QStringLiteral("org.a11y.atspi.Registry"), accessibleRoot}, timeoutMs);
    const auto applications = registry.children();
    if (!applications)
        return std::nullopt;
    for (const AccessibleReference& application : *applications) {
        if (processIdOfConnection(bus, application.service, timeoutMs) == processId)
            return registry.at({application.service, accessibleRoot});
    }
    return std::nullopt;
}

std::optional<QList<AccessibleReference>> AtspiNode::references(const QDBusArgument& argument)
{
    if (argument.currentSignature() != QLatin1String("a(so)"))
        return std::nullopt;
    QList<AccessibleReference> list;
    argument.beginArray();
    while (!argument.atEnd())
        list.append(structureReference(argument));
    argument.endArray();
    return list;
}

} // namespace Platform::Linux
