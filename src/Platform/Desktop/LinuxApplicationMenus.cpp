#include "Platform/Desktop/LinuxApplicationMenus.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/MenuKeyBinding.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <array>
#include <utility>

namespace Platform::Linux {

namespace {

const QString atspiAccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString atspiActionInterface = QStringLiteral("org.a11y.atspi.Action");
const QString atspiAccessibleRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString atspiConnectionName = QStringLiteral("tessary-accessibility");

// AT-SPI's role and state numbers, fixed by its protocol.
enum AtspiRole : uint { roleMenu = 33, roleMenuBar = 34 };
enum AtspiState : uint { stateActive = 1, stateEnabled = 8 };

// The application's windows and the containers in them are searched this
// far for the menu bar.
constexpr int deepestMenuBar = 4;
constexpr int mostNodesSearched = 200;

struct AccessibleReference {
    QString service;
    QString path;
};

// One accessible object of the application, asked over the bus.
class AtspiNode {
public:
    AtspiNode(QDBusConnection bus, AccessibleReference reference, int timeoutMs)
        : m_bus(std::move(bus)), m_reference(std::move(reference)), m_timeoutMs(timeoutMs)
    {
    }

    std::optional<QVariant> call(const QString& interface, const QString& method, const QVariantList& arguments = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_reference.service, m_reference.path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, m_timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().first();
    }

    std::optional<QString> name() const
    {
        const auto value = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                {atspiAccessibleInterface, QStringLiteral("Name")});
        if (!value)
            return std::nullopt;
        const QVariant inner = value->value<QDBusVariant>().variant();
        if (inner.typeId() != QMetaType::QString)
            return std::nullopt;
        return inner.toString();
    }

    std::optional<uint> role() const
    {
        const auto value = call(atspiAccessibleInterface, QStringLiteral("GetRole"));
        if (!value || value->typeId() != QMetaType::UInt)
            return std::nullopt;
        return value->toUInt();
    }

    std::optional<bool> hasState(uint state) const
    {
        const auto value = call(atspiAccessibleInterface, QStringLiteral("GetState"));
        if (!value || !value->canConvert<QDBusArgument>())
            return std::nullopt;
        QList<uint> words;
        value->value<QDBusArgument>() >> words;
        const auto word = state / 32;
        if (word >= uint(words.size()))
            return std::nullopt;
        return (words.at(word) >> (state % 32)) & 1u;
    }

    std::optional<QList<AccessibleReference>> children() const
    {
        const auto value = call(atspiAccessibleInterface, QStringLiteral("GetChildren"));
        if (!value || !value->canConvert<QDBusArgument>())
            return std::nullopt;
        return references(value->value<QDBusArgument>());
    }

    // The actions' (name, description, key binding), in order.
    std::optional<QList<std::array<QString, 3>>> actions() const
    {
        const auto value = call(atspiActionInterface, QStringLiteral("GetActions"));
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

    AtspiNode at(const AccessibleReference& reference) const { return AtspiNode(m_bus, reference, m_timeoutMs); }

    static std::optional<QList<AccessibleReference>> references(const QDBusArgument& argument)
    {
        if (argument.currentSignature() != QLatin1String("a(so)"))
            return std::nullopt;
        QList<AccessibleReference> list;
        argument.beginArray();
        while (!argument.atEnd()) {
            AccessibleReference reference;
            QDBusObjectPath path;
            argument.beginStructure();
            argument >> reference.service >> path;
            argument.endStructure();
            reference.path = path.path();
            list.append(reference);
        }
        argument.endArray();
        return list;
    }

private:
    QDBusConnection m_bus;
    AccessibleReference m_reference;
    int m_timeoutMs;
};

// A menu or menu item of the application.
class AtspiMenuElement : public MenuElement {
public:
    AtspiMenuElement(AtspiNode node, bool isMenu) : m_node(std::move(node)), m_isMenu(isMenu) {}

    std::optional<QString> title() const override { return m_node.name(); }

    std::optional<QList<std::shared_ptr<MenuElement>>> children() const override
    {
        if (!m_isMenu)
            return MenuElements{};
        const auto references = m_node.children();
        if (!references)
            return std::nullopt;
        MenuElements items;
        for (const AccessibleReference& reference : *references) {
            AtspiNode child = m_node.at(reference);
            const std::optional<uint> role = child.role();
            items.append(std::make_shared<AtspiMenuElement>(std::move(child), role == uint(roleMenu)));
        }
        return items;
    }

    std::optional<bool> isEnabled() const override { return m_node.hasState(stateEnabled); }

    std::optional<QString> commandCharacter() const override
    {
        const auto shortcut = keyBinding();
        return shortcut ? std::optional<QString>(shortcut->character) : std::nullopt;
    }

    std::optional<int> commandModifiers() const override
    {
        const auto shortcut = keyBinding();
        return shortcut ? std::optional<int>(shortcut->modifiers) : std::nullopt;
    }

    // The action a menu item is performed by: "click" in GTK, "press" in Qt.
    bool press() override
    {
        const auto actions = m_node.actions();
        if (!actions || actions->isEmpty())
            return false;
        int index = 0;
        for (int i = 0; i < actions->size(); ++i) {
            const QString name = actions->at(i)[0].toLower();
            if (name == QLatin1String("click") || name == QLatin1String("press") || name == QLatin1String("activate")) {
                index = i;
                break;
            }
        }
        const auto done = m_node.call(atspiActionInterface, QStringLiteral("DoAction"), {index});
        return done && done->toBool();
    }

private:
    // Read once: the character and the modifiers come from the same answer.
    std::optional<MenuKeyBinding> keyBinding() const
    {
        if (!m_keyBindingRead) {
            m_keyBindingRead = true;
            if (const auto actions = m_node.actions(); actions && !actions->isEmpty())
                m_keyBinding = MenuKeyBinding::parse(actions->first()[2]);
        }
        return m_keyBinding;
    }

    AtspiNode m_node;
    bool m_isMenu;
    mutable bool m_keyBindingRead = false;
    mutable std::optional<MenuKeyBinding> m_keyBinding;
};

std::optional<qint64> processIdOf(const QDBusConnection& bus, const QString& service, int timeoutMs)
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

// The application's menu bar: searched breadth first, the active window first.
std::optional<AtspiNode> findMenuBar(const AtspiNode& application)
{
    const auto windows = application.children();
    if (!windows)
        return std::nullopt;
    QList<std::pair<AtspiNode, int>> queue;
    for (const AccessibleReference& window : *windows) {
        AtspiNode node = application.at(window);
        if (node.hasState(stateActive).value_or(false))
            queue.prepend({node, 1});
        else
            queue.append({node, 1});
    }
    for (int searched = 0; !queue.isEmpty() && searched < mostNodesSearched; ++searched) {
        const auto [node, depth] = queue.takeFirst();
        if (node.role() == uint(roleMenuBar))
            return node;
        if (depth >= deepestMenuBar)
            continue;
        if (const auto children = node.children()) {
            for (const AccessibleReference& child : *children)
                queue.append({node.at(child), depth + 1});
        }
    }
    return std::nullopt;
}

} // namespace

LinuxApplicationMenus::LinuxApplicationMenus(std::chrono::milliseconds messagingTimeout)
    : m_timeout(messagingTimeout)
{
}

LinuxApplicationMenus::LinuxApplicationMenus(QString busAddress, std::chrono::milliseconds messagingTimeout)
    : m_timeout(messagingTimeout), m_busAddress(std::move(busAddress))
{
}

std::optional<QDBusConnection> LinuxApplicationMenus::accessibilityBus()
{
    QMutexLocker locker(&m_mutex);
    if (m_connected) {
        QDBusConnection bus(atspiConnectionName);
        if (bus.isConnected())
            return bus;
        QDBusConnection::disconnectFromBus(atspiConnectionName);
        m_connected = false;
    }
    QString address = m_busAddress;
    if (address.isEmpty()) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, int(m_timeout.count()));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            Base::Log::app().debug("No accessibility bus to read menus from");
            return std::nullopt;
        }
        address = reply.arguments().first().toString();
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address, atspiConnectionName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(atspiConnectionName);
        Base::Log::app().debug("Could not connect to the accessibility bus");
        return std::nullopt;
    }
    m_connected = true;
    return bus;
}

std::optional<MenuElements> LinuxApplicationMenus::menuBar(qint64 processId)
{
    const std::optional<QDBusConnection> bus = accessibilityBus();
    if (!bus)
        return std::nullopt;
    const int timeoutMs = int(m_timeout.count());
    const AtspiNode registry(*bus, {QStringLiteral("org.a11y.atspi.Registry"), atspiAccessibleRoot}, timeoutMs);
    const auto applications = registry.children();
    if (!applications)
        return std::nullopt;
    for (const AccessibleReference& application : *applications) {
        if (processIdOf(*bus, application.service, timeoutMs) != processId)
            continue;
        const std::optional<AtspiNode> bar = findMenuBar(registry.at({application.service, atspiAccessibleRoot}));
        if (!bar)
            return std::nullopt;
        const auto menus = bar->children();
        if (!menus)
            return std::nullopt;
        MenuElements elements;
        for (const AccessibleReference& menu : *menus)
            elements.append(std::make_shared<AtspiMenuElement>(bar->at(menu), true));
        return elements;
    }
    return std::nullopt;
}

} // namespace Platform::Linux
