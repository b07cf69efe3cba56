#include "Features/Clipboard/ClipboardEntryUse.h"

#include "ClipboardRig.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"

#include <gtest/gtest.h>

using namespace Features::Clipboard;

namespace {

struct EntryUseRig : ClipboardTesting::ClipboardRig {
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    Paster paster{pasteboard, frontmost, input, layout, permissions, [] { return false; }};
    ClipboardEntryUse use{service, paster, settings, QStringLiteral("tessary")};
    int hidden = 0;

    EntryUseRig()
    {
        permissions.accessibilityTrusted = true;
        paster.setActivationDelay(0);
        frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 7);
        copy(QStringLiteral("older"));
        copy(QStringLiteral("newest"));
        clock = clock.addSecs(1);
    }
    const ClipboardEntry& older() const { return service.entries().last(); }
    bool useFromPanel(const std::optional<Platform::FrontAppSnapshot>& previous)
    {
        return use.useFromPanel(older(), previous, [this] { ++hidden; });
    }
};

const Platform::FrontAppSnapshot editor{7, QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};

} // namespace

// Pasting goes only to another application known to have been in front;
// otherwise the entry is copied and the panel stays, and either way the
// history does not record the application's own copy again.
TEST(ClipboardEntryUse, PastesIntoTheAppThatWasInFrontElseOnlyCopies)
{
    const struct {
        const char* name;
        bool pasteOnSelect;
        std::optional<Platform::FrontAppSnapshot> previous;
        bool pastes;
    } cases[] = {
        {"another app in front", true, editor, true},
        {"an app without an id", true, Platform::FrontAppSnapshot{9, std::nullopt, std::nullopt}, true},
        {"pasting switched off", false, editor, false},
        {"nothing recorded", true, std::nullopt, false},
        {"this application", true, Platform::FrontAppSnapshot{9, QStringLiteral("tessary"), std::nullopt}, false},
    };
    for (const auto& row : cases) {
        EntryUseRig rig;
        rig.store.setObject(ClipboardSettings::Declared::pasteOnSelect.key, row.pasteOnSelect);
        const QUuid used = rig.older().id;
        const bool stays = rig.useFromPanel(row.previous);
        EXPECT_EQ(stays, !row.pastes) << row.name;
        EXPECT_EQ(rig.hidden, row.pastes ? 1 : 0) << row.name;
        EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("older")) << row.name;
        EXPECT_EQ(rig.monitor.lastChangeCount(), rig.pasteboard.changeCount()) << row.name;
        EXPECT_EQ(rig.service.entries().first().id, used) << row.name << ": marked used";
        EXPECT_EQ(rig.service.entries().size(), 2) << row.name;
        EXPECT_EQ(eventually([&] { return !rig.input.synthesised().empty(); }, row.pastes ? 5000 : 200), row.pastes)
            << row.name;
    }
}

TEST(ClipboardEntryUse, AnEntryThatCannotGoBackIsNeitherPastedNorMarkedUsed)
{
    EntryUseRig rig;
    rig.service.record(ClipboardCapture{Core::Payload::files({Core::PayloadFile{QStringLiteral("/no/such/file.txt")}}), {}, {}});
    const ClipboardEntry gone = rig.service.entries().first();
    rig.copy(QStringLiteral("after"));
    EXPECT_FALSE(rig.use.useFromPanel(gone, std::nullopt, {}));
    EXPECT_FALSE(rig.use.useFromPanel(gone, editor, [&] { ++rig.hidden; }));
    EXPECT_EQ(rig.hidden, 1);
    EXPECT_EQ(rig.texts().first(), QStringLiteral("after"));
    EXPECT_FALSE(eventually([&] { return !rig.input.synthesised().empty(); }, 200));
}
