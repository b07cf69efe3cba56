#include "Core/InputTap/InputTapService.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "RecordingConsumer.h"
#include "Support/Eventually.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Platform::SystemInputEvent;
using Platform::Fake::FakeBackends;
namespace Type = Platform::SystemEventType;

namespace {

SystemInputEvent systemKeyDown()
{
    SystemInputEvent event;
    event.type = Type::keyDown;
    return event;
}

Core::InputConsumers several(const QString& prefix, int count, Platform::InputTapLocation location = Platform::InputTapLocation::session)
{
    Core::InputConsumers consumers;
    for (int i = 0; i < count; ++i)
        consumers.push_back(RecordingConsumer::make({.id = prefix + QString::number(i), .location = location}));
    return consumers;
}

RecordingConsumer& recording(const std::shared_ptr<Core::InputConsumer>& consumer)
{
    return static_cast<RecordingConsumer&>(*consumer);
}

QStringList inputLog()
{
    QStringList lines;
    for (const Base::LogEntry& entry : FakeBackends::installed().fakeLogSink().entries())
        if (entry.category == QStringLiteral("input"))
            lines.append(entry.message);
    return lines;
}

class InputTapServiceTest : public ::testing::Test {
protected:
    InputTapServiceTest() { FakeBackends::installed().fakeLogSink().clear(); }

    bool running() const { return !service.status().empty(); }

    Platform::Fake::FakeInputTapMaker maker;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakePermissionProbe permissions;
    Core::InputTapService service{maker, frontmost, permissions, 10ms};
};

} // namespace

TEST_F(InputTapServiceTest, PublishesOnlyTheLatestPushAndRunsConsumersOnTheTapThread)
{
    const Core::InputConsumers keys = several("key", 3);
    const Core::InputConsumers mouse = several("mouse", 2);
    service.setConsumers(keys, "keys");
    service.setConsumers(mouse, "mouse");
    ASSERT_TRUE(eventually([&] { return running(); }));
    EXPECT_EQ(inputLog(), QStringList({"Input taps running for 5 consumers"}));
    EXPECT_EQ(service.status().at(Platform::InputTapLocation::session), Core::InputTapStatus::running(false));
    EXPECT_EQ(service.status().at(Platform::InputTapLocation::hid), Core::InputTapStatus::off());

    maker.deliver(Platform::InputTapLocation::session, systemKeyDown());
    QThread* tapThread = service.thread().thread();
    ASSERT_NE(tapThread, nullptr);
    EXPECT_EQ(tapThread->objectName(), QStringLiteral("com.tessary.input-tap"));
    for (const auto& consumer : mouse) {
        ASSERT_EQ(recording(consumer).threads().size(), 1u);
        EXPECT_EQ(recording(consumer).threads()[0], tapThread) << "consumers never run on the GUI thread";
        EXPECT_EQ(recording(consumer).attached(), 1);
        EXPECT_EQ(recording(consumer).context().runLoop->thread(), tapThread);
    }
}

TEST_F(InputTapServiceTest, StopsTheThreadWhenTheLastConsumerIsWithdrawn)
{
    const Core::InputConsumers keys = several("key", 1);
    const Core::InputConsumers mouse = several("mouse", 1, Platform::InputTapLocation::hid);
    service.setConsumers(keys, "keys");
    service.setConsumers(mouse, "mouse");
    ASSERT_TRUE(eventually([&] { return service.status().size() == 2; }));
    QThread* tapThread = service.thread().thread();
    QSignalSpy finished(tapThread, &QThread::finished);

    service.setConsumers({}, "keys");
    ASSERT_TRUE(eventually([&] { return maker.taps().size() == 1; }));
    EXPECT_EQ(service.thread().thread(), tapThread) << "the thread runs while any consumer exists";
    EXPECT_EQ(recording(keys[0]).detached(), 1);

    service.setConsumers({}, "mouse");
    EXPECT_TRUE(service.status().empty()) << "status empties at once";
    EXPECT_EQ(service.thread().thread(), nullptr);
    ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
    EXPECT_TRUE(maker.taps().empty()) << "the thread removed its taps before it ended";
    EXPECT_EQ(recording(mouse[0]).detached(), 1);
    EXPECT_EQ(recording(mouse[0]).threads().back(), tapThread);
    EXPECT_EQ(inputLog().last(), QStringLiteral("Input taps removed"));

    // A later consumer starts a new thread.
    service.setConsumers(keys, "keys");
    ASSERT_TRUE(eventually([&] { return running(); }));
    EXPECT_NE(service.thread().thread(), nullptr);
    EXPECT_EQ(recording(keys[0]).attached(), 2);
}

TEST_F(InputTapServiceTest, ReportsRefusedTapsAndRetriesWhenAccessibilityChanges)
{
    maker.setRefusing(true);
    service.setConsumers(several("key", 2), "keys");
    ASSERT_TRUE(eventually([&] { return running(); }));
    EXPECT_TRUE(service.isRefused());
    EXPECT_EQ(service.status().at(Platform::InputTapLocation::session), Core::InputTapStatus::refused());
    EXPECT_EQ(service.status().at(Platform::InputTapLocation::hid), Core::InputTapStatus::off());
    EXPECT_EQ(inputLog().last(), QStringLiteral("An input tap was refused; Accessibility is probably not granted"));

    maker.setRefusing(false);
    emit permissions.accessibilityChanged();
    ASSERT_TRUE(eventually([&] { return !service.isRefused(); }));
    EXPECT_EQ(service.status().at(Platform::InputTapLocation::session), Core::InputTapStatus::running(false));
}

TEST_F(InputTapServiceTest, ObserversOnlyGiveAListenOnlyTapThatCarriesTheFrontApplication)
{
    frontmost.bringForward(QStringLiteral("org.example.Editor"));
    auto observer = RecordingConsumer::make({.id = "observer", .modifies = false});
    service.setConsumers({observer}, "dockPreview");
    ASSERT_TRUE(eventually([&] { return running(); }));
    EXPECT_EQ(service.status().at(Platform::InputTapLocation::session), Core::InputTapStatus::running(true));
    EXPECT_TRUE(maker.taps().at(0).listenOnly);

    maker.deliver(Platform::InputTapLocation::session, systemKeyDown());
    EXPECT_EQ(observer->seen().back().frontmostDesktopID, QStringLiteral("org.example.Editor"));

    frontmost.bringForward(std::nullopt);
    EXPECT_TRUE(eventually([&] {
        maker.deliver(Platform::InputTapLocation::session, systemKeyDown());
        return observer->seen().back().frontmostDesktopID == std::nullopt;
    }));
}
