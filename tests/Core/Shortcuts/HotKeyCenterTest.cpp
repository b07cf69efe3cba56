#include "Core/Shortcuts/HotKeyCenter.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;
using Platform::Fake::FakeHotKeyBackend;

namespace {

const Core::GlobalShortcut commandK{40, Core::GlobalShortcut::cmdKey, QStringLiteral("k")};
const Core::GlobalShortcut commandJ{38, Core::GlobalShortcut::cmdKey, QStringLiteral("j")};
const Core::GlobalShortcut commandL{37, Core::GlobalShortcut::cmdKey, QStringLiteral("l")};

class HotKeyCenterTest : public testing::Test {
protected:
    void SetUp() override { log().clear(); }
    static Platform::Fake::FakeLogSink& log() { return FakeBackends::installed().fakeLogSink(); }

    // Registers a shortcut whose handler counts its presses under its name.
    std::optional<uint32_t> registerCounting(const Core::GlobalShortcut& shortcut)
    {
        const QString name = shortcut.displayString();
        return center.registerShortcut(shortcut, [this, name] { ++presses[name]; });
    }

    static void runQueued() { QCoreApplication::processEvents(); }

    FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    QHash<QString, int> presses;
};

} // namespace

TEST_F(HotKeyCenterTest, IdsRiseAndARefusalLeavesAGap)
{
    backend.holdElsewhere(commandJ.keyCode, commandJ.carbonModifiers);
    EXPECT_EQ(registerCounting(commandK), 1u);
    EXPECT_EQ(registerCounting(commandJ), std::nullopt);
    EXPECT_EQ(registerCounting(commandL), 3u);
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("Failed to register Super+J: status 10")});

    // The same combination twice is refused by the desktop, like any held one.
    EXPECT_EQ(registerCounting(commandK), std::nullopt);
    EXPECT_EQ(registerCounting({53, 0, QString(QChar(27))}), 5u);
    EXPECT_TRUE(backend.isGrabbed(53, 0));
}

TEST_F(HotKeyCenterTest, PressesRunTheHandlerLaterAndNotAfterUnregistering)
{
    const uint32_t k = *registerCounting(commandK);
    const uint32_t j = *registerCounting(commandJ);

    ASSERT_TRUE(backend.press(k));
    EXPECT_EQ(presses.value(QStringLiteral("Super+K")), 0); // never inside the backend's callback
    runQueued();
    EXPECT_EQ(presses.value(QStringLiteral("Super+K")), 1);

    backend.press(j);
    center.unregister(j);
    backend.press(999);
    runQueued();
    EXPECT_EQ(presses.value(QStringLiteral("Super+J")), 0);
    EXPECT_FALSE(backend.isGrabbed(commandJ.keyCode, commandJ.carbonModifiers));
    center.unregister(j); // already gone: nothing happens
}

TEST_F(HotKeyCenterTest, AHandlerMayUnregisterItsOwnHotKey)
{
    std::optional<uint32_t> id;
    int runs = 0;
    id = center.registerShortcut(commandK, [&] {
        ++runs;
        center.unregister(*id);
    });
    backend.press(*id);
    backend.press(*id);
    runQueued();
    EXPECT_EQ(runs, 1);
}

TEST_F(HotKeyCenterTest, ResumeBringsBackSuspendedHotKeysUnderTheirOldIds)
{
    const uint32_t k = *registerCounting(commandK);
    const uint32_t j = *registerCounting(commandJ);
    const uint32_t l = *registerCounting(commandL);

    center.suspendAll();
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    center.unregister(j);
    // A key registered while suspended is checked with the desktop, then
    // waits with the others: nothing is grabbed while a recorder listens.
    const uint32_t escape = *registerCounting({53, 0, QString(QChar(27))});
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    backend.holdElsewhere(44, Core::GlobalShortcut::cmdKey);
    EXPECT_EQ(registerCounting({44, Core::GlobalShortcut::cmdKey, QStringLiteral("/")}), std::nullopt);

    center.resumeAll();
    EXPECT_EQ(backend.grabbedIds(), (QList<uint32_t>{k, l, escape}));
    backend.press(k);
    backend.press(l);
    backend.press(escape);
    runQueued();
    EXPECT_EQ(presses.value(QStringLiteral("Super+K")), 1);
    EXPECT_EQ(presses.value(QStringLiteral("Super+L")), 1);
    EXPECT_EQ(presses.value(QStringLiteral("Esc")), 1);
}

// Two recorders open at once: the keys come back only when the last one stops,
// and a press of a suspended key in between reaches no handler.
TEST_F(HotKeyCenterTest, SuspensionsAreCountedSoTheLastResumeBringsTheKeysBack)
{
    const uint32_t k = *registerCounting(commandK);
    const uint32_t j = *registerCounting(commandJ);

    center.suspendAll();
    center.suspendAll();
    center.resumeAll();
    EXPECT_TRUE(center.isSuspended());
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    EXPECT_FALSE(backend.isGrabbed(commandK.keyCode, commandK.carbonModifiers));
    backend.press(k);
    runQueued();
    EXPECT_TRUE(presses.isEmpty());

    center.resumeAll();
    EXPECT_FALSE(center.isSuspended());
    EXPECT_EQ(backend.grabbedIds(), (QList<uint32_t>{k, j}));
    center.resumeAll(); // one too many changes nothing
    center.suspendAll();
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    center.resumeAll();
    EXPECT_EQ(backend.grabbedIds(), (QList<uint32_t>{k, j}));
}

TEST_F(HotKeyCenterTest, AHotKeyThatCannotComeBackAfterSuspensionIsDropped)
{
    const uint32_t k = *registerCounting(commandK);
    center.suspendAll();
    backend.holdElsewhere(commandK.keyCode, commandK.carbonModifiers);
    center.resumeAll();

    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("Failed to register Super+K: status 10")});
    backend.press(k);
    runQueued();
    EXPECT_TRUE(presses.isEmpty());
}

TEST_F(HotKeyCenterTest, WithoutADesktopNothingRegistersAndReceivingIsTriedAgain)
{
    backend.setAvailable(false);
    EXPECT_EQ(registerCounting(commandK), std::nullopt);
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("Failed to register Super+K: status -1")});

    backend.setAvailable(true);
    const uint32_t j = *registerCounting(commandJ);
    EXPECT_EQ(backend.handlerInstallAttempts(), 2);
    registerCounting(commandL);
    EXPECT_EQ(backend.handlerInstallAttempts(), 2); // installed once, kept
    backend.press(j);
    runQueued();
    EXPECT_EQ(presses.value(QStringLiteral("Super+J")), 1);
}
