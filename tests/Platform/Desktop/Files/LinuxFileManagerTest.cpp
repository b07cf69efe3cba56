#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Files/FileManagerWindows.h"
#include "Platform/Desktop/Files/LinuxFileManager.h"
#include "Support/AtspiStandIn.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <future>
#include <unistd.h>

using namespace std::chrono_literals;
using Platform::FileManagerSelection;
using Platform::Linux::FileManagerWindows;
using Platform::Linux::LinuxFileManager;

namespace {

using Windows = QMap<QString, QStringList>;

// A file manager's FileManager1 object that tells its open windows.
class StandInFileManager : public QDBusVirtualObject {
public:
    Windows windows;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != "Get" || message.arguments().value(1).toString() != "OpenWindowsWithLocations")
            return false;
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(windows)))));
        return true;
    }
};

template <typename T>
T aside(const std::function<T()>& ask)
{
    auto answer = std::async(std::launch::async, ask);
    EXPECT_TRUE(eventually([&] { return answer.wait_for(0s) == std::future_status::ready; }, 10000));
    return answer.get();
}

} // namespace

TEST(FileManagerWindows, TheFrontFolderIsTheOneWindowsElseTheOneTheActiveTitleNames)
{
    const QString home = QStringLiteral("/home/ada");
    const QString docs = QStringLiteral("file:///home/ada/Documents");
    const struct {
        const char* name;
        Windows windows;
        std::optional<QString> title;
        std::optional<QString> folder;
    } cases[] = {
        {"no window", {}, std::nullopt, std::nullopt},
        {"one window", {{"/w/1", {docs}}}, std::nullopt, "/home/ada/Documents"},
        {"one window, not a local folder", {{"/w/1", {"trash:///"}}}, std::nullopt, std::nullopt},
        {"one window at an address that does not parse", {{"/w/1", {"file://[bad/x"}}}, std::nullopt, std::nullopt},
        {"one window on another machine", {{"/w/1", {"file://server/share"}}}, std::nullopt, std::nullopt},
        {"one window on this machine by name", {{"/w/1", {"file://localhost/tmp"}}}, std::nullopt, "/tmp"},
        {"two, no title", {{"/w/1", {docs}}, {"/w/2", {"file:///tmp"}}}, std::nullopt, std::nullopt},
        {"two, titled", {{"/w/1", {docs}}, {"/w/2", {"file:///tmp"}}}, "Documents", "/home/ada/Documents"},
        {"two, titled with the program", {{"/w/1", {docs}}, {"/w/2", {"file:///tmp"}}}, "tmp – Files", "/tmp"},
        {"home by its shown name", {{"/w/1", {"file:///home/ada"}}, {"/w/2", {"file:///tmp"}}}, "Home", "/home/ada"},
        {"the root by its path", {{"/w/1", {"file:///"}}, {"/w/2", {"file:///tmp"}}}, "/", "/"},
        {"a title naming two", {{"/w/1", {docs}}, {"/w/2", {"file:///srv/Documents"}}}, "Documents", std::nullopt},
        {"a title naming none", {{"/w/1", {docs}}, {"/w/2", {"file:///tmp"}}}, "Music", std::nullopt},
        {"a name that begins another's", {{"/w/1", {"file:///home/ada/Music"}}, {"/w/2", {"file:///home/ada/Musicals"}}},
         "Musicals – Files", "/home/ada/Musicals"},
        {"the other of them", {{"/w/1", {"file:///home/ada/Music"}}, {"/w/2", {"file:///home/ada/Musicals"}}},
         "Music – Files", "/home/ada/Music"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((FileManagerWindows{c.windows}.frontFolder(c.title, home)), c.folder) << c.name;

    EXPECT_FALSE(FileManagerWindows::fromReply(QVariantMap{{"/w/1", 7}}));
    EXPECT_FALSE(FileManagerWindows::fromReply(QStringLiteral("file:///tmp")));
    EXPECT_EQ(FileManagerWindows::fromReply(QVariantMap{{"/w/1", QStringList{docs}}})->locations, (Windows{{"/w/1", {docs}}}));
}

TEST(LinuxFileManager, ASelectedNameIsAnItemOnlyInsideItsFolder)
{
    QTemporaryDir folder;
    QFile(folder.filePath("notes.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(LinuxFileManager::itemIn(folder.path(), "notes.txt"), folder.filePath("notes.txt"));
    for (const char* name : {"", ".", "..", "../notes.txt", "sub/notes.txt", "missing.txt"})
        EXPECT_FALSE(LinuxFileManager::itemIn(folder.path(), QString::fromLatin1(name))) << name;
}

// A file manager on a private bus serving FileManager1 and its accessible
// windows, in front or not.
TEST(LinuxFileManager, TellsItsFrontFolderAndTheFilesSelectedInItsFocusedView)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    AtspiStandIn::registerTypes();
    qDBusRegisterMetaType<Windows>();
    QTemporaryDir files;
    for (const char* name : {"a.png", "b.txt"})
        QFile(files.filePath(name)).open(QIODevice::WriteOnly);

    Platform::Fake::FakeFrontmostApplication front;
    front.frontProcessId = ::getpid();
    {
        LinuxFileManager nobody(bus.address(), &front, bus.address(), 1s);
        EXPECT_TRUE(nobody.unavailableReason()) << "no file manager on the bus";
        EXPECT_FALSE(nobody.isInFront());
    }

    QDBusConnection manager = QDBusConnection::connectToBus(bus.address(), "tessary-test-file-manager");
    QDBusConnection registry = QDBusConnection::connectToBus(bus.address(), "tessary-test-file-manager-registry");
    ASSERT_TRUE(manager.isConnected() && registry.isConnected());
    StandInFileManager windows;
    windows.windows = {{"/org/gnome/Nautilus/window/1", {QUrl::fromLocalFile(files.path()).toString()}},
                       {"/org/gnome/Nautilus/window/2", {"file:///tmp"}}};
    ASSERT_TRUE(manager.registerVirtualObject("/org/freedesktop/FileManager1", &windows));
    ASSERT_TRUE(manager.registerService("org.freedesktop.FileManager1"));

    const QString app = manager.baseService();
    const QString base = AtspiStandIn::treePath + u'/';
    using AtspiStandIn::at;
    AtspiStandIn::AccessibleTree tree;
    tree.service = app;
    tree.hasCollection = true;
    tree.nodes = {
        {AtspiStandIn::rootPath, {"Files", 75, true, false, {at(app, base + "one"), at(app, base + "two")}, {}}},
        {base + "one", {QFileInfo(files.path()).fileName(), 23, true, true, {at(app, base + "view")}, {}}},
        {base + "two", {"tmp", 23, true, false, {}, {}}},
        {base + "view", {"", 27, true, false, {at(app, base + "cell")}, {}, base + "one", true,
                         {base + "b_txt", base + "a_png"}}},
        {base + "cell", {"b.txt", 26, true, false, {}, {}, base + "view"}},
        {base + "b_txt", {"b.txt", 26, true, false, {}, {}, base + "view"}},
        {base + "a_png", {"a.png", 26, true, false, {}, {}, base + "view"}},
    };
    // The focus is on a cell of the view, as in a list of files.
    tree.texts = {{base + "cell", {true, {}, 0, 0}}};
    AtspiStandIn::AccessibleTree registryTree;
    registryTree.nodes = {{AtspiStandIn::rootPath, {"main", 75, true, false, {at(app, AtspiStandIn::rootPath)}, {}}}};
    ASSERT_TRUE(manager.registerVirtualObject(AtspiStandIn::treePath, &tree, QDBusConnection::SubPath));
    ASSERT_TRUE(registry.registerVirtualObject(AtspiStandIn::treePath, &registryTree, QDBusConnection::SubPath));
    ASSERT_TRUE(registry.registerService("org.a11y.atspi.Registry"));

    {
        LinuxFileManager fileManager(bus.address(), &front, bus.address(), 2s);
        ASSERT_TRUE(eventually([&] { return !fileManager.unavailableReason() && fileManager.isInFront(); }, 5000));

        const auto folder = aside<Platform::FileManagerFolder>([&] { return fileManager.frontFolder(); });
        EXPECT_EQ(folder.kind, Platform::FileManagerFolder::Kind::folder);
        EXPECT_EQ(folder.path, files.path()) << "the active window's, by its title";

        auto selected = aside<FileManagerSelection>([&] { return fileManager.selection(); });
        EXPECT_EQ(selected.kind, FileManagerSelection::Kind::files);
        EXPECT_EQ(selected.paths, (QStringList{files.filePath("b.txt"), files.filePath("a.png")}));

        tree.nodes[base + "view"].selected = {};
        EXPECT_EQ(aside<FileManagerSelection>([&] { return fileManager.selection(); }).kind,
                  FileManagerSelection::Kind::nothingSelected);
        tree.nodes[base + "view"].selected = {base + "cell"};
        tree.nodes[base + "cell"].name = "../b.txt";
        EXPECT_EQ(aside<FileManagerSelection>([&] { return fileManager.selection(); }).kind,
                  FileManagerSelection::Kind::failed) << "a name that steps out of the folder";
        tree.nodes[base + "cell"].name = "b.txt";

        // The focus on a label three levels below the view (in a row of a
        // cell), then on one a level deeper, which no view holds.
        tree.nodes[base + "row"] = {"", 26, true, false, {}, {}, base + "cell"};
        tree.nodes[base + "label"] = {"", 26, true, false, {}, {}, base + "row"};
        tree.nodes[base + "inner"] = {"", 26, true, false, {}, {}, base + "label"};
        tree.texts = {{base + "label", {true, {}, 0, 0}}};
        EXPECT_EQ(aside<FileManagerSelection>([&] { return fileManager.selection(); }).paths,
                  QStringList{files.filePath("b.txt")});
        tree.texts = {{base + "inner", {true, {}, 0, 0}}};
        EXPECT_EQ(aside<FileManagerSelection>([&] { return fileManager.selection(); }).kind,
                  FileManagerSelection::Kind::nothingSelected);
        tree.texts = {{base + "cell", {true, {}, 0, 0}}};

        front.frontProcessId = ::getpid() + 1;
        EXPECT_FALSE(fileManager.isInFront()) << "another program's window is in front";
    }

    manager.unregisterObject(AtspiStandIn::treePath, QDBusConnection::UnregisterTree);
    registry.unregisterObject(AtspiStandIn::treePath, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus("tessary-test-file-manager");
    QDBusConnection::disconnectFromBus("tessary-test-file-manager-registry");
}

namespace {

using AtspiStandIn::Node;

// A file manager's side of a private bus: FileManager1 telling one window
// on `folder`, its accessible objects and the accessibility registry. It
// can quit and come back, as a person closes and opens it again.
struct ServedFileManager {
    ServedFileManager(const QString& address, const QString& folder)
        : manager(QDBusConnection::connectToBus(address, "tessary-test-served-file-manager"))
        , registry(QDBusConnection::connectToBus(address, "tessary-test-served-registry"))
    {
        AtspiStandIn::registerTypes();
        qDBusRegisterMetaType<Windows>();
        windows.windows = {{"/org/gnome/Nautilus/window/1", {QUrl::fromLocalFile(folder).toString()}}};
        tree.service = manager.baseService();
        tree.hasCollection = true;
        registryTree.nodes = {{AtspiStandIn::rootPath, {"main", 75, true, false, {at(AtspiStandIn::rootPath)}, {}}}};
        registry.registerVirtualObject(AtspiStandIn::treePath, &registryTree, QDBusConnection::SubPath);
        registry.registerService("org.a11y.atspi.Registry");
        comeBack();
    }
    ~ServedFileManager()
    {
        quit();
        registry.unregisterObject(AtspiStandIn::treePath, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus("tessary-test-served-file-manager");
        QDBusConnection::disconnectFromBus("tessary-test-served-registry");
    }
    bool connected() const { return manager.isConnected() && registry.isConnected(); }
    void quit()
    {
        manager.unregisterService("org.freedesktop.FileManager1");
        manager.unregisterObject("/org/freedesktop/FileManager1");
        manager.unregisterObject(AtspiStandIn::treePath, QDBusConnection::UnregisterTree);
    }
    void comeBack()
    {
        manager.registerVirtualObject("/org/freedesktop/FileManager1", &windows);
        manager.registerVirtualObject(AtspiStandIn::treePath, &tree, QDBusConnection::SubPath);
        manager.registerService("org.freedesktop.FileManager1");
    }
    AtspiStandIn::WireReference at(const QString& path) const { return AtspiStandIn::at(tree.service, path); }
    // "root" is the application's own object.
    QString path(const char* name) const { return AtspiStandIn::treePath + u'/' + QString::fromLatin1(name); }
    // An object at `name` holding `children` (names too), its parent's path set on them.
    void add(const char* name, Node node, const QList<const char*>& children = {})
    {
        for (const char* child : children) {
            node.children.append(at(path(child)));
            tree.nodes[path(child)].parent = path(name);
        }
        Node& placed = tree.nodes[path(name)];
        const QString parent = placed.parent;
        placed = std::move(node);
        placed.parent = parent;
    }

    QDBusConnection manager;
    QDBusConnection registry;
    StandInFileManager windows;
    AtspiStandIn::AccessibleTree tree;
    AtspiStandIn::AccessibleTree registryTree;
};

constexpr uint roleFrame = 23;
constexpr uint roleImage = 27;
constexpr uint roleLabel = 29;
constexpr uint roleList = 31;
constexpr uint rolePanel = 39;
constexpr uint roleTableCell = 55;
constexpr uint roleTable = 56;
constexpr uint roleTableRow = 90;

} // namespace

// GTK 4's list and grid views count the selected items but hand back null
// references for them: the selection is read from the rows in the selected
// state, each named by its first label.
TEST(LinuxFileManager, ReadsTheSelectionOfGtk4ListAndGridViewsFromTheirSelectedRows)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    QTemporaryDir files;
    for (const char* name : {"a.png", "b.txt", "c d.txt"})
        QFile(files.filePath(name)).open(QIODevice::WriteOnly);
    ServedFileManager served(bus.address(), files.path());
    ASSERT_TRUE(served.connected());
    Platform::Fake::FakeFrontmostApplication front;
    front.frontProcessId = ::getpid();

    const auto listView = [&](int counted) {
        served.tree.nodes.clear();
        served.add("root", {.name = "Files", .role = 75}, {"window"});
        served.add("window", {.name = QFileInfo(files.path()).fileName(), .role = roleFrame, .active = true}, {"columns"});
        served.add("columns", {.role = roleTable}, {"header", "rows"});
        served.add("header", {.role = rolePanel});
        served.add("rows", {.role = roleList, .selecting = true, .selected = QStringList(counted, {}), .handsBackNull = true},
                   {"row1", "row2", "row3"});
        served.add("row1", {.role = roleTableRow}, {"name1"});
        served.add("name1", {.role = roleTableCell}, {"label1"});
        served.add("label1", {.name = "a.png", .role = roleLabel});
        served.add("row2", {.role = roleTableRow, .isSelected = true}, {"name2", "size2"});
        served.add("name2", {.role = roleTableCell}, {"icon2", "box2"});
        served.add("icon2", {.name = "text file", .role = roleImage});
        served.add("box2", {.role = rolePanel}, {"label2"});
        served.add("label2", {.name = "b.txt", .role = roleLabel});
        served.add("size2", {.role = roleTableCell}, {"bytes2"});
        served.add("bytes2", {.name = "0 bytes", .role = roleLabel});
        served.add("row3", {.role = roleTableRow, .isSelected = true}, {"name3"});
        served.add("name3", {.role = roleTableCell}, {"label3"});
        served.add("label3", {.name = "c d.txt", .role = roleLabel});
        served.tree.texts = {{served.path("row2"), {true, {}, 0, 0}}};
    };
    const auto gridView = [&] {
        served.tree.nodes.clear();
        served.add("root", {.name = "Files", .role = 75}, {"window"});
        served.add("window", {.name = QFileInfo(files.path()).fileName(), .role = roleFrame, .active = true}, {"grid"});
        served.add("grid", {.role = roleList, .selecting = true, .selected = QStringList(2, {}), .handsBackNull = true},
                   {"item1", "item2", "item3"});
        for (const auto& [item, label, name, selected] :
             {std::tuple("item1", "label1", "c d.txt", true), std::tuple("item2", "label2", "b.txt", false),
              std::tuple("item3", "label3", "a.png", true)}) {
            served.add(item, {.name = "", .role = roleTableCell, .isSelected = selected}, {label});
            served.add(label, {.name = name, .role = roleLabel});
        }
        served.tree.texts = {{served.path("item3"), {true, {}, 0, 0}}};
    };

    LinuxFileManager fileManager(bus.address(), &front, bus.address(), 2s);
    ASSERT_TRUE(eventually([&] { return !fileManager.unavailableReason() && fileManager.isInFront(); }, 5000));
    const struct {
        const char* what;
        std::function<void()> shape;
        FileManagerSelection::Kind kind;
        QStringList names;
    } cases[] = {
        {"a list view", [&] { listView(2); }, FileManagerSelection::Kind::files, {"b.txt", "c d.txt"}},
        {"a grid view", gridView, FileManagerSelection::Kind::files, {"c d.txt", "a.png"}},
        {"a selected row scrolled out of the view", [&] { listView(3); }, FileManagerSelection::Kind::failed, {}},
    };
    for (const auto& c : cases) {
        c.shape();
        const FileManagerSelection selected = aside<FileManagerSelection>([&] { return fileManager.selection(); });
        EXPECT_EQ(selected.kind, c.kind) << c.what;
        QStringList paths;
        for (const QString& name : c.names)
            paths.append(files.filePath(name));
        EXPECT_EQ(selected.paths, paths) << c.what;
    }
}

// The palette's worker asks whether the file manager tells its windows
// after a selection read fails; the file manager then quits and comes
// back, and the answers follow it.
TEST(LinuxFileManager, FollowsAFileManagerThatQuitsAndComesBackWhenAWorkerAsks)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    QTemporaryDir files;
    ServedFileManager served(bus.address(), files.path());
    ASSERT_TRUE(served.connected());
    served.add("root", {.name = "Files", .role = 75});
    Platform::Fake::FakeFrontmostApplication front;
    front.frontProcessId = ::getpid();
    LinuxFileManager fileManager(bus.address(), &front, bus.address(), 1s);
    ASSERT_TRUE(eventually([&] { return !fileManager.unavailableReason() && fileManager.isInFront(); }, 5000));

    const auto workerHears = [&] {
        return aside<bool>([&] {
            fileManager.selection();
            return !fileManager.unavailableReason();
        });
    };
    EXPECT_TRUE(workerHears());
    served.quit();
    EXPECT_TRUE(eventually([&] { return !workerHears() && !fileManager.isInFront(); }, 8000)) << "quit";
    served.comeBack();
    EXPECT_TRUE(eventually([&] { return workerHears() && fileManager.isInFront(); }, 8000)) << "back";
}
