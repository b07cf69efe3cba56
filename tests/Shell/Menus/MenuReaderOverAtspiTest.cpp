#include "Platform/Desktop/LinuxApplicationMenus.h"
#include "Shell/Menus/MenuReader.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>

#include <gtest/gtest.h>

#include <future>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The wire forms of AT-SPI's object references and actions.
struct WireReference {
    QString service;
    QDBusObjectPath path;
};
struct WireAction {
    QString name;
    QString description;
    QString keyBinding;
};

} // namespace

Q_DECLARE_METATYPE(WireReference)
Q_DECLARE_METATYPE(WireAction)

namespace {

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

const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// One accessible object as an application would serve it.
struct Node {
    QString name;
    uint role = 0;
    bool enabled = true;
    bool active = false;
    QList<WireReference> children;
    QString keyBinding;
};

// Serves a table of accessible objects under /org/a11y/atspi/accessible.
class AccessibleTree : public QDBusVirtualObject {
public:
    QHash<QString, Node> nodes;
    QStringList performed;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const auto node = nodes.constFind(message.path());
        if (node == nodes.constEnd())
            return false;
        const QString member = message.member();
        QVariant answer;
        if (member == "Get")
            answer = QVariant::fromValue(QDBusVariant(node->name));
        else if (member == "GetRole")
            answer = node->role;
        else if (member == "GetState")
            answer = QVariant::fromValue(QList<uint>{(node->enabled ? 1u << 8 : 0u) | (node->active ? 1u << 1 : 0u), 0u});
        else if (member == "GetChildren")
            answer = QVariant::fromValue(node->children);
        else if (member == "GetActions")
            answer = QVariant::fromValue(QList<WireAction>{{"click", "", node->keyBinding}});
        else if (member == "DoAction") {
            performed.append(message.path());
            answer = true;
        } else
            return false;
        connection.send(message.createReply(answer));
        return true;
    }
};

WireReference at(const QString& service, const QString& path)
{
    return {service, QDBusObjectPath(path)};
}

template <typename T> bool settled(const std::future<T>& future)
{
    return eventually([&] { return future.wait_for(0s) == std::future_status::ready; }, 10000);
}

} // namespace

TEST(LinuxApplicationMenus, NoAccessibilityBusMeansNoMenus)
{
    Platform::Linux::LinuxApplicationMenus menus(QStringLiteral("unix:path=/nonexistent/tessary-a11y"), 200ms);
    EXPECT_FALSE(menus.menuBar(1));
}

// An application and the registry served on a private bus, read the way the
// palette reads them: through the menu reader, off the GUI thread.
TEST(LinuxApplicationMenus, ReadsAnApplicationsMenuBarOverTheAccessibilityBus)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "dbus-daemon could not be started, so there is no bus to serve menus on";
    qDBusRegisterMetaType<WireReference>();
    qDBusRegisterMetaType<QList<WireReference>>();
    qDBusRegisterMetaType<WireAction>();
    qDBusRegisterMetaType<QList<WireAction>>();

    QDBusConnection application = QDBusConnection::connectToBus(bus.address(), "tessary-test-application");
    QDBusConnection registry = QDBusConnection::connectToBus(bus.address(), "tessary-test-registry");
    ASSERT_TRUE(application.isConnected() && registry.isConnected());
    const QString app = application.baseService();

    AccessibleTree applicationTree;
    const QString base = QStringLiteral("/org/a11y/atspi/accessible/");
    applicationTree.nodes = {
        {rootPath, {"editor", 75, true, false, {at(app, base + "dialog"), at(app, base + "window")}, {}}},
        {base + "dialog", {"Preferences", 16, true, false, {}, {}}},
        {base + "window", {"notes.txt", 23, true, true, {at(app, base + "filler")}, {}}},
        {base + "filler", {"", 20, true, false, {at(app, base + "bar")}, {}}},
        {base + "bar", {"", 34, true, false, {at(app, base + "file"), at(app, base + "edit")}, {}}},
        {base + "file", {"File", 33, true, false, {at(app, base + "new"), at(app, base + "recent"), at(app, base + "quit")}, {}}},
        {base + "new", {"New", 35, true, false, {}, "n;<Alt>f:n;<Control>n"}},
        {base + "recent", {"Open Recent", 33, true, false, {at(app, base + "doc")}, {}}},
        {base + "doc", {"todo.txt", 35, false, false, {}, ""}},
        {base + "quit", {"Quit", 35, true, false, {}, "<Control>q"}},
        {base + "edit", {"Edit", 33, true, false, {at(app, base + "copy")}, {}}},
        {base + "copy", {"Copy", 35, true, false, {}, "Ctrl+Shift+C"}},
    };
    AccessibleTree registryTree;
    registryTree.nodes = {{rootPath, {"main", 75, true, false, {at(app, rootPath)}, {}}}};
    const QString tree = base.chopped(1);
    ASSERT_TRUE(application.registerVirtualObject(tree, &applicationTree, QDBusConnection::SubPath));
    ASSERT_TRUE(registry.registerVirtualObject(tree, &registryTree, QDBusConnection::SubPath));
    ASSERT_TRUE(registry.registerService("org.a11y.atspi.Registry"));

    Platform::Linux::LinuxApplicationMenus menus(bus.address(), 2s);
    auto reading = std::async(std::launch::async, [&] { return Shell::MenuReader::commands(menus, ::getpid(), 10s); });
    ASSERT_TRUE(settled(reading));
    const QList<Shell::MenuCommand> commands = reading.get();
    QStringList listed;
    for (const Shell::MenuCommand& command : commands)
        listed.append(command.path.join(u'>') + u'>' + command.title + u' ' + command.shortcut.value_or("-")
                      + (command.isEnabled ? "" : " (disabled)"));
    EXPECT_EQ(listed, QStringList({"File>New Ctrl+N", "File>Open Recent>todo.txt - (disabled)", "Edit>Copy Ctrl+Shift+C"}));

    ASSERT_FALSE(commands.isEmpty());
    auto pressing = std::async(std::launch::async, [&] { return commands.first().element->press(); });
    ASSERT_TRUE(settled(pressing));
    EXPECT_TRUE(pressing.get());
    EXPECT_EQ(applicationTree.performed, QStringList{base + "new"});

    // Another process has no menus here.
    auto other = std::async(std::launch::async, [&] { return menus.menuBar(::getpid() + 1).has_value(); });
    ASSERT_TRUE(settled(other));
    EXPECT_FALSE(other.get());

    application.unregisterObject(tree, QDBusConnection::UnregisterTree);
    registry.unregisterObject(tree, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus("tessary-test-application");
    QDBusConnection::disconnectFromBus("tessary-test-registry");
}
