#include "Platform/Desktop/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeBackends.h"
#include "UI/Kit/TaskBarPresence.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

using Platform::ActivationPolicy;

namespace {

QStringList loggedMessages()
{
    return Platform::Fake::FakeBackends::installed().fakeLogSink().messages();
}

} // namespace

TEST(TaskBarPresence, StaysWhileAnyWindowThatAskedIsOpen)
{
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    Platform::Fake::FakeApplicationHost host;
    host.setActivationPolicy(ActivationPolicy::accessory);
    UI::TaskBarPresence presence(host);
    QWidget mainWindow, settingsWindow;

    presence.opened(&mainWindow);
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::regular);
    presence.opened(&settingsWindow);
    presence.closed(&mainWindow);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::regular);

    presence.closed(&settingsWindow);
    // The policy changes once the close has finished.
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::regular);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::accessory);
    EXPECT_EQ(loggedMessages(), (QStringList{QStringLiteral("Task bar presence shown"), QStringLiteral("Task bar presence hidden")}));
}

TEST(TaskBarPresence, APolicyThatIsAlreadyRightLogsNothing)
{
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    Platform::Fake::FakeApplicationHost host;
    host.setActivationPolicy(ActivationPolicy::regular);
    UI::TaskBarPresence presence(host);
    QWidget window;
    presence.opened(&window);
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::regular);
    EXPECT_TRUE(loggedMessages().isEmpty());
}
