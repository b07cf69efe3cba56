#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;
using Platform::Fake::FakeHotKeyBackend;
using Status = Core::ShortcutRegistry::Status;

namespace {

const Core::GlobalShortcut commandKShortcut{40, Core::GlobalShortcut::cmdKey, QStringLiteral("k")};
const Core::GlobalShortcut commandJShortcut{38, Core::GlobalShortcut::cmdKey, QStringLiteral("j")};
const QString a = QStringLiteral("hubShortcut");
const QString b = QStringLiteral("shelfShortcut");

class ShortcutRegistryTest : public testing::Test {
protected:
    void SetUp() override { log().clear(); }
    static Platform::Fake::FakeLogSink& log() { return FakeBackends::installed().fakeLogSink(); }

    std::optional<uint32_t> bind(const Core::GlobalShortcut& shortcut, const QString& owner)
    {
        return registry.registerShortcut(shortcut, owner, [] {});
    }
    Status status(const QString& owner) const { return registry.record(owner)->status; }

    FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
};

} // namespace

TEST_F(ShortcutRegistryTest, ASecondOwnerOfTheSameShortcutIsADuplicateUntilItRegistersAgain)
{
    const auto first = bind(commandKShortcut, a);
    ASSERT_TRUE(first);
    EXPECT_EQ(registry.record(a), (Core::ShortcutRegistry::Record{commandKShortcut, Status::active(), first}));

    const int attempts = backend.grabAttempts();
    EXPECT_EQ(bind(commandKShortcut, b), std::nullopt);
    EXPECT_EQ(registry.record(b), (Core::ShortcutRegistry::Record{commandKShortcut, Status::duplicate(a), std::nullopt}));
    EXPECT_EQ(backend.grabAttempts(), attempts); // the desktop was not asked
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("Super+K for shelfShortcut is already used by hubShortcut")});

    // Re-registering the same shortcut gives a new id; the duplicate stays one.
    const auto again = bind(commandKShortcut, a);
    EXPECT_GT(*again, *first);
    EXPECT_EQ(status(b), Status::duplicate(a));

    // Changing to another shortcut frees the first at once.
    bind(commandJShortcut, a);
    EXPECT_TRUE(bind(commandKShortcut, b));
    EXPECT_EQ(status(b), Status::active());
}

TEST_F(ShortcutRegistryTest, OnlyActiveRecordsHoldAShortcut)
{
    struct Case {
        const char* name;
        Core::GlobalShortcut held;
        bool heldElsewhere;
        Core::GlobalShortcut asked;
        Status expected;
    } cases[] = {
        // A taken record holds nothing: the desktop is asked again and refuses.
        {"taken holds nothing", commandKShortcut, true, commandKShortcut, Status::taken()},
        // Another character is another shortcut, but the desktop holds the keys.
        {"other character", commandKShortcut, false, {40, Core::GlobalShortcut::cmdKey, QStringLiteral("K")}, Status::taken()},
        {"other key", commandKShortcut, false, commandJShortcut, Status::active()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHotKeyBackend desktop;
        Core::HotKeyCenter hotKeys{desktop};
        Core::ShortcutRegistry shortcuts{hotKeys};
        if (c.heldElsewhere)
            desktop.holdElsewhere(c.held.keyCode, c.held.carbonModifiers);
        shortcuts.registerShortcut(c.held, a, [] {});
        const int attempts = desktop.grabAttempts();
        shortcuts.registerShortcut(c.asked, b, [] {});
        EXPECT_EQ(shortcuts.record(b)->status, c.expected);
        EXPECT_EQ(desktop.grabAttempts(), attempts + 1);
    }
}

TEST_F(ShortcutRegistryTest, UnregisteringAndReleasingDropTheRecordAndTheHotKey)
{
    const uint32_t id = *bind(commandKShortcut, a);
    bind(commandJShortcut, b);
    QSignalSpy changes(&registry, &Core::ShortcutRegistry::recordsChanged);

    registry.unregister(id);
    EXPECT_FALSE(registry.record(a));
    EXPECT_FALSE(backend.isGrabbed(commandKShortcut.keyCode, commandKShortcut.carbonModifiers));

    registry.release(b);
    EXPECT_TRUE(registry.records().isEmpty());
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    EXPECT_EQ(changes.count(), 2);

    registry.unregister(12345); // unknown everywhere: nothing happens
    registry.release(a);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ShortcutRegistryTest, UnregisteringAnIdWithoutARecordReachesTheCentre)
{
    const uint32_t id = *center.registerShortcut(commandKShortcut, [] {});
    registry.unregister(id);
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
}

TEST_F(ShortcutRegistryTest, HolderIsTheActiveOwnerOtherThanTheExcluded)
{
    bind(commandKShortcut, b);
    EXPECT_EQ(registry.holder(commandKShortcut, std::nullopt), b);
    EXPECT_EQ(registry.holder(commandKShortcut, b), std::nullopt);
    EXPECT_EQ(registry.holder(commandKShortcut, a), b);
    EXPECT_EQ(registry.holder(commandJShortcut, std::nullopt), std::nullopt);
}
