#include "Features/Clipboard/SpareKeyRecord.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Shell/Services/TextPasting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Clipboard::SpareKeyRecord;
using Platform::SpareKeyBinding;

namespace {

struct SpareKeyRig {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("system-state.json"));
    Core::SystemStateRecord record{path};
    Platform::Fake::FakeInputTapMaker input;

    QList<SpareKeyBinding> recorded() { return SpareKeyRecord::bindingsOf(record.read(SpareKeyRecord::area)); }
    bool typed(const QString& text)
    {
        return input.typeText(text, 0, Shell::TextPasting::typedKeysMarker) == Platform::TypingOutcome::typed;
    }
};

const SpareKeyBinding checkMarkKey{200, {0, 0}, {0xaf3}};
const SpareKeyBinding grinningKey{201, {0, 0}, {0x100263a, 0x1001f642}};

} // namespace

// Recorded before they are bound, dropped once put back; a record that
// cannot be written binds nothing, so types nothing.
TEST(SpareKeyRecord, KeysAreRecordedBeforeTheyAreBoundAndDroppedOncePutBack)
{
    SpareKeyRig rig;
    SpareKeyRecord(rig.input, rig.path).start();
    rig.input.bindSpareKeysWhenTyping({checkMarkKey, grinningKey});
    ASSERT_TRUE(rig.typed(QStringLiteral("\u2713 \U0001F642")));
    EXPECT_EQ(rig.recorded(), (QList<SpareKeyBinding>{checkMarkKey, grinningKey}));
    EXPECT_EQ(rig.input.spareKeysBound(), (QList<SpareKeyBinding>{checkMarkKey, grinningKey}));

    rig.input.putSpareKeysBack();
    EXPECT_TRUE(rig.recorded().isEmpty());
    EXPECT_FALSE(rig.record.read(SpareKeyRecord::area).contains(QStringLiteral("200")));

    // A record that cannot be written (its folder is a file): no binding, nothing typed.
    QFile blocker(rig.folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SpareKeyRecord(rig.input, blocker.fileName() + QStringLiteral("/system-state.json")).start();
    EXPECT_FALSE(rig.typed(QStringLiteral("\u2713")));
    EXPECT_TRUE(rig.input.spareKeysBound().isEmpty());
    EXPECT_EQ(rig.input.typings().size(), 1) << "only the first text was typed";
}

// What a run that was killed left bound is put back at the next launch and
// leaves the record; without a keyboard to put it back on it stays there,
// beside what this run binds, for a later launch.
TEST(SpareKeyRecord, WhatACrashedRunLeftIsPutBackAtTheNextLaunch)
{
    SpareKeyRig rig;
    ASSERT_TRUE(rig.record.write(SpareKeyRecord::area, SpareKeyRecord::recordOf({checkMarkKey})));

    rig.input.setKeyboardReachable(false);
    SpareKeyRecord(rig.input, rig.path).start();
    EXPECT_EQ(rig.recorded(), QList<SpareKeyBinding>{checkMarkKey});
    rig.input.bindSpareKeysWhenTyping({grinningKey});
    ASSERT_TRUE(rig.typed(QStringLiteral("\U0001F642")));
    EXPECT_EQ(rig.recorded(), (QList<SpareKeyBinding>{checkMarkKey, grinningKey}));
    rig.input.putSpareKeysBack();
    EXPECT_EQ(rig.recorded(), QList<SpareKeyBinding>{checkMarkKey}) << "what is not put back stays recorded";

    rig.input.setKeyboardReachable(true);
    SpareKeyRecord(rig.input, rig.path).start();
    EXPECT_EQ(rig.input.spareKeysPutBack(), QList<SpareKeyBinding>{checkMarkKey});
    EXPECT_TRUE(rig.recorded().isEmpty());
}

// The record is the application's own file, but anything may have replaced
// it: only keycodes with lists of keysyms are read.
TEST(SpareKeyRecord, ReadsOnlyWhatItWrote)
{
    const QJsonObject written = SpareKeyRecord::recordOf({checkMarkKey, grinningKey});
    EXPECT_EQ(SpareKeyRecord::bindingsOf(written), (QList<SpareKeyBinding>{checkMarkKey, grinningKey}));
    QJsonObject odd = written;
    odd.insert(QStringLiteral("7"), written.value(QStringLiteral("200")));          // no X keycode
    odd.insert(QStringLiteral("300"), written.value(QStringLiteral("200")));        // nor this
    odd.insert(QStringLiteral("key"), written.value(QStringLiteral("200")));        // not a number
    odd.insert(QStringLiteral("202"), QJsonObject{{QStringLiteral("held"), 1}});    // no lists
    odd.insert(QStringLiteral("203"), QJsonObject{{QStringLiteral("held"), QJsonArray{-1}},
                                                  {QStringLiteral("bound"), QJsonArray{1}}});
    odd.insert(QStringLiteral("204"), QJsonObject{{QStringLiteral("held"), QJsonArray{}},
                                                  {QStringLiteral("bound"), QJsonArray{}}}); // nothing of ours
    EXPECT_EQ(SpareKeyRecord::bindingsOf(odd), (QList<SpareKeyBinding>{checkMarkKey, grinningKey}));
}
