#include "Platform/Desktop/DesktopBus.h"
#include "Platform/Desktop/Files/LinuxFileManager.h"
#include "Platform/Desktop/Files/LinuxFilePreviewer.h"
#include "Support/Eventually.h"
#include "Support/OpenedUrls.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <future>

namespace {

// A desktop service that answers the listed interfaces and records each call
// as "interface.member first-argument".
class DesktopService : public QDBusVirtualObject {
public:
    explicit DesktopService(QStringList interfaces) : m_interfaces(std::move(interfaces)) {}

    QStringList calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (!m_interfaces.contains(message.interface()))
            return false;
        const QVariant first = message.arguments().value(0);
        const QString argument = first.canConvert<QStringList>() ? first.toStringList().join(u',') : first.toString();
        calls.append(message.interface() + u'.' + message.member() + u' ' + argument);
        connection.send(message.createReply());
        return true;
    }

private:
    QStringList m_interfaces;
};

class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-desktop"));
        ASSERT_TRUE(server.isConnected());
    }
    void TearDown() override
    {
        server.unregisterObject(path);
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-desktop"));
        // A reply still on its way when the bus goes would end its call with
        // a fallback during the next test; calls on this bus end here instead.
        Platform::DesktopBus::disconnect(bus.address());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void serve(const QString& service, const QString& objectPath, DesktopService* object)
    {
        path = objectPath;
        ASSERT_TRUE(server.registerVirtualObject(objectPath, object));
        ASSERT_TRUE(server.registerService(service));
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    QString path;
    OpenedUrls opened{QStringLiteral("file")};
};

// A private bus on a busy machine can take seconds to answer.
constexpr int busReplyTimeoutMs = 10000;

const QString previewerService = QStringLiteral("org.gnome.NautilusPreviewer");
const QString previewerPath = QStringLiteral("/org/gnome/NautilusPreviewer");

} // namespace

TEST_F(DesktopServicesTest, PreviewsInTheDesktopsPreviewerNewerInterfaceFirst)
{
    DesktopService previewer({"org.gnome.NautilusPreviewer2"});
    serve(previewerService, previewerPath, &previewer);
    bool unanswered = false;
    Platform::Linux::LinuxFilePreviewer(bus.address()).preview("/home/a/My photo.png", [&] { unanswered = true; });
    ASSERT_TRUE(eventually([&] { return !previewer.calls.isEmpty(); }, busReplyTimeoutMs));
    EXPECT_EQ(previewer.calls, QStringList{"org.gnome.NautilusPreviewer2.ShowFile file:///home/a/My photo.png"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(unanswered);
}

TEST_F(DesktopServicesTest, PreviewsThroughTheOlderInterfaceWhereOnlyItIsServed)
{
    DesktopService previewer({previewerService});
    serve(previewerService, previewerPath, &previewer);
    bool unanswered = false;
    Platform::Linux::LinuxFilePreviewer(bus.address()).preview("/home/a/notes.txt", [&] { unanswered = true; });
    ASSERT_TRUE(eventually([&] { return !previewer.calls.isEmpty(); }, busReplyTimeoutMs));
    EXPECT_EQ(previewer.calls, QStringList{"org.gnome.NautilusPreviewer.ShowFile file:///home/a/notes.txt"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(unanswered);
}

TEST_F(DesktopServicesTest, WithoutAPreviewerNothingIsOpenedButTheCallerIsTold)
{
    bool unanswered = false;
    Platform::Linux::LinuxFilePreviewer(bus.address()).preview("/home/a/notes.txt", [&] { unanswered = true; });
    ASSERT_TRUE(eventually([&] { return unanswered; }, busReplyTimeoutMs));
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(DesktopServicesTest, RevealsThroughTheFileManagerServiceElseOpensTheFolder)
{
    QList<QUrl> folders;
    const auto record = [&folders](const QUrl& folder, const Platform::DesktopOpen::Failed&) { folders.append(folder); };
    Platform::Linux::LinuxFileManager withoutService(bus.address(), nullptr, {}, std::chrono::milliseconds(1000), record);
    withoutService.reveal("/home/a/Pictures/Pasted image.png");
    ASSERT_TRUE(eventually([&] { return !folders.isEmpty(); }, busReplyTimeoutMs));
    EXPECT_EQ(folders, QList<QUrl>{QUrl::fromLocalFile("/home/a/Pictures")});

    DesktopService fileManager({"org.freedesktop.FileManager1"});
    serve("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", &fileManager);
    Platform::Linux::LinuxFileManager(bus.address(), nullptr, {}, std::chrono::milliseconds(1000), record).reveal("/home/a/Pictures/Pasted image.png");
    ASSERT_TRUE(eventually([&] { return !fileManager.calls.isEmpty(); }, busReplyTimeoutMs));
    EXPECT_EQ(fileManager.calls, QStringList{"org.freedesktop.FileManager1.ShowItems file:///home/a/Pictures/Pasted image.png"});
    EXPECT_EQ(folders.size(), 1);
}

TEST_F(DesktopServicesTest, PropertiesWindowsAreAskedOfTheFileManagerServiceWithEveryItem)
{
    // The call blocks its thread, so it goes from a worker while this thread serves the bus.
    const auto askFrom = [this](const QStringList& paths) {
        return std::async(std::launch::async, [address = bus.address(), paths] {
            return Platform::Linux::LinuxFileManager(address).showItemProperties(paths);
        });
    };
    std::future<bool> unserved = askFrom({"/home/a/one.txt"});
    ASSERT_TRUE(eventually([&] { return unserved.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           busReplyTimeoutMs * 3));
    EXPECT_FALSE(unserved.get());

    DesktopService fileManager({"org.freedesktop.FileManager1"});
    serve("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", &fileManager);
    std::future<bool> served = askFrom({"/home/a/one.txt", "/home/a/two words.pdf"});
    ASSERT_TRUE(eventually([&] { return served.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           busReplyTimeoutMs * 3));
    EXPECT_TRUE(served.get());
    EXPECT_EQ(fileManager.calls, QStringList{"org.freedesktop.FileManager1.ShowItemProperties "
                                             "file:///home/a/one.txt,file:///home/a/two words.pdf"});
}
