#pragma once

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Displays/SoftwareDimming.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Displays/Fake/FakeDisplaysBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/EdidBytes.h"

#include <QTemporaryDir>

// An output as the fake backends list it, named "Screen <connector>" unless
// built in.
Platform::DisplayOutput fakeDisplayOutput(uint32_t id, const char* connector, const QByteArray& edid,
                                          bool isBuiltIn = false);

// What the brightness service stands on: a beat of its own, the fake display
// backends and sleep watcher, the settings over a fake store, software dimming recording in a
// folder of its own, and the EDIDs of a monitor that answers DDC/CI and of
// one that does not.
struct DisplaysGround {
    Core::SharedTick tick;
    QTemporaryDir folder;
    Platform::Fake::FakeDisplaysBackends platform;
    Platform::Fake::FakeSleepWatcher sleep;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Displays::DisplaysSettings settings{defaults};
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Features::Displays::SoftwareDimming dimming{platform.outputs(), record};
    const QByteArray ddcEdid = edidBytes("DEL", 1, 11);
    const QByteArray plainEdid = edidBytes("GSM", 2, 22);
};
