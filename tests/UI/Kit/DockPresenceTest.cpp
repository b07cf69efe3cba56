#include "Platform/Desktop/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeBackends.h"
#include "UI/Kit/DockPresence.h"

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

TEST(DockPresence, StaysWhileAnyWindowThatAskedIsOpen)
{
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    Platform::Fake::FakeApplicationHost host;
    host.setActivationPolicy(ActivationPolicy::Accessory);
    UI::DockPresence presence(host);
    QWidget mainWindow, settingsWindow;

    presence.opened(&mainWindow);
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::Regular);
    presence.opened(&settingsWindow);
    presence.closed(&mainWindow);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::Regular);

    presence.closed(&settingsWindow);
    // The policy changes once the close has finished.
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::Regular);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::Accessory);
    EXPECT_EQ(loggedMessages(), (QStringList{QStringLiteral("Dock icon shown"), QStringLiteral("Dock icon hidden")}));
}

TEST(DockPresence, APolicyThatIsAlreadyRightLogsNothing)
{
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    Platform::Fake::FakeApplicationHost host;
    host.setActivationPolicy(ActivationPolicy::Regular);
    UI::DockPresence presence(host);
    QWidget window;
    presence.opened(&window);
    EXPECT_EQ(host.activationPolicy(), ActivationPolicy::Regular);
    EXPECT_TRUE(loggedMessages().isEmpty());
}
