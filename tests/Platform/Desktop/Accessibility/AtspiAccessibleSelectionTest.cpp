#include "Platform/Desktop/Accessibility/AtspiAccessibleSelection.h"
#include "Support/AtspiStandIn.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <future>
#include <unistd.h>

using namespace std::chrono_literals;
using Platform::AccessibleSelectionReading;
using Kind = Platform::AccessibleSelectionReading::Kind;

namespace {

// Reads off the GUI thread, as the palette does, while this thread's loop
// serves the stand-in application.
AccessibleSelectionReading readAside(Platform::Linux::AtspiAccessibleSelection& selection, qint64 processId, int longest)
{
    auto reading = std::async(std::launch::async, [&] { return selection.read(processId, longest); });
    EXPECT_TRUE(eventually([&] { return reading.wait_for(0s) == std::future_status::ready; }, 10000));
    return reading.get();
}

} // namespace

TEST(AtspiAccessibleSelection, NoAccessibilityBusMeansTheAppIsNotExposed)
{
    Platform::Linux::AtspiAccessibleSelection selection(QStringLiteral("unix:path=/nonexistent/tessary-a11y"), 200ms);
    EXPECT_EQ(selection.read(1, 100).kind, Kind::notExposed);
}

// A text field and a password field in one window of an application served
// on a private accessibility bus.
TEST(AtspiAccessibleSelection, ReadsTheFocusedSelectionAndRefusesAPasswordField)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    AtspiStandIn::registerTypes();
    QDBusConnection application = QDBusConnection::connectToBus(bus.address(), "tessary-test-selecting-app");
    QDBusConnection registry = QDBusConnection::connectToBus(bus.address(), "tessary-test-selecting-registry");
    ASSERT_TRUE(application.isConnected() && registry.isConnected());
    const QString app = application.baseService();
    const QString base = AtspiStandIn::treePath + u'/';
    using AtspiStandIn::at;

    AtspiStandIn::AccessibleTree tree;
    tree.service = app;
    tree.nodes = {
        {AtspiStandIn::rootPath, {"editor", 75, true, false, {at(app, base + "window")}, {}}},
        {base + "window", {"notes.txt", 23, true, true, {at(app, base + "panel")}, {}}},
        {base + "panel", {"", 39, true, false, {at(app, base + "field"), at(app, base + "password")}, {}}},
        {base + "field", {"", 61, true, false, {}, {}}},
        {base + "password", {"", 40, true, false, {}, {}}},
    };
    tree.texts = {
        {base + "field", {true, "Hello, selected world", 7, 15}},
        {base + "password", {false, "hunter2", 0, 7}},
    };
    AtspiStandIn::AccessibleTree registryTree;
    registryTree.nodes = {{AtspiStandIn::rootPath, {"main", 75, true, false, {at(app, AtspiStandIn::rootPath)}, {}}}};
    ASSERT_TRUE(application.registerVirtualObject(AtspiStandIn::treePath, &tree, QDBusConnection::SubPath));
    ASSERT_TRUE(registry.registerVirtualObject(AtspiStandIn::treePath, &registryTree, QDBusConnection::SubPath));
    ASSERT_TRUE(registry.registerService("org.a11y.atspi.Registry"));

    Platform::Linux::AtspiAccessibleSelection selection(bus.address(), 2s);
    // Found through the Collection interface, then by walking the window.
    for (const bool collection : {true, false}) {
        tree.hasCollection = collection;
        EXPECT_EQ(readAside(selection, ::getpid(), 1000), (AccessibleSelectionReading{Kind::text, "selected"})) << collection;
    }
    EXPECT_EQ(readAside(selection, ::getpid(), 3), (AccessibleSelectionReading{Kind::text, "sel"})) << "no more is asked for";

    tree.texts[base + "field"].focused = false;
    tree.texts[base + "password"].focused = true;
    tree.textsAsked.clear();
    for (const bool collection : {true, false}) {
        tree.hasCollection = collection;
        EXPECT_EQ(readAside(selection, ::getpid(), 1000).kind, Kind::passwordField) << collection;
    }
    EXPECT_TRUE(tree.textsAsked.isEmpty()) << "a password field's text is never asked";

    tree.texts[base + "password"].focused = false;
    EXPECT_EQ(readAside(selection, ::getpid(), 1000).kind, Kind::nothingSelected) << "on the bus, but nothing focused";
    EXPECT_EQ(readAside(selection, ::getpid() + 1, 1000).kind, Kind::notExposed) << "another process is not on the bus";

    application.unregisterObject(AtspiStandIn::treePath, QDBusConnection::UnregisterTree);
    registry.unregisterObject(AtspiStandIn::treePath, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus("tessary-test-selecting-app");
    QDBusConnection::disconnectFromBus("tessary-test-selecting-registry");
}
