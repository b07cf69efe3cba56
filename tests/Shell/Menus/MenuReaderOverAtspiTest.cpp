#include "Platform/Desktop/LinuxApplicationMenus.h"
#include "Shell/Menus/MenuReader.h"
#include "Support/AtspiStandIn.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <future>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

using AtspiStandIn::AccessibleTree;
using AtspiStandIn::at;
using AtspiStandIn::rootPath;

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
    REQUIRE_SERVER(bus);
    AtspiStandIn::registerTypes();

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
