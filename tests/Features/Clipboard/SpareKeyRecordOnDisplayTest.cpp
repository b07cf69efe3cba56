#include "Features/Clipboard/SpareKeyRecord.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Shell/Services/TextPasting.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include <signal.h>

using Features::Clipboard::SpareKeyRecord;
using Platform::SpareKeyBinding;

namespace {

const char* const spareKeysDisplay = "TESSARY_SPARE_KEYS_DISPLAY";
const char* const spareKeysRecord = "TESSARY_SPARE_KEYS_RECORD";
// XK_checkmark: the layout of a fresh server has no key for "✓".
constexpr uint32_t checkMarkKeysym = 0xaf3;

// Each key's keysyms on the display now, as xmodmap -pke lists them.
QList<QList<uint32_t>> keymapOf(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    QList<QList<uint32_t>> keymap(setup->min_keycode);
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                       nullptr),
        &std::free);
    if (mapping) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int key = 0; key < count; ++key)
            keymap.append(QList<uint32_t>(keysyms + key * mapping->keysyms_per_keycode,
                                          keysyms + (key + 1) * mapping->keysyms_per_keycode));
    }
    xcb_disconnect(connection);
    return keymap;
}

std::optional<uint8_t> keyTyping(const QList<QList<uint32_t>>& keymap, uint32_t keysym)
{
    for (qsizetype keycode = 0; keycode < keymap.size(); ++keycode)
        if (!keymap.at(keycode).isEmpty() && keymap.at(keycode).first() == keysym)
            return uint8_t(keycode);
    return std::nullopt;
}

} // namespace

// A run killed with a spare key bound leaves the key bound and its record
// behind; the next launch puts back what the key held and drops the record.
TEST(SpareKeyRecordOnDisplay, KeysAKilledRunLeftBoundArePutBackAtTheNextLaunch)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("system-state.json"));
    const QList<QList<uint32_t>> before = keymapOf(display.name());
    ASSERT_FALSE(keyTyping(before, checkMarkKeysym));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(spareKeysDisplay), QString::fromLatin1(display.name()));
    environment.insert(QString::fromLatin1(spareKeysRecord), path);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SpareKeyRecordOnDisplayChild.TypesAndWaitsToBeKilled")});
    ASSERT_TRUE(run.waitForStarted());
    std::optional<uint8_t> bound;
    ASSERT_TRUE(eventually([&] { return (bound = keyTyping(keymapOf(display.name()), checkMarkKeysym)).has_value(); }))
        << "the run never bound a spare key";
    ::kill(pid_t(run.processId()), SIGKILL);
    run.waitForFinished();

    const QList<SpareKeyBinding> left = SpareKeyRecord::bindingsOf(Core::SystemStateRecord(path).read(SpareKeyRecord::area));
    EXPECT_EQ(left, (QList<SpareKeyBinding>{{*bound, before.at(*bound), {checkMarkKeysym}}})) << "recorded before it was bound";
    EXPECT_TRUE(keyTyping(keymapOf(display.name()), checkMarkKeysym)) << "a killed run leaves its key bound";

    // The next launch.
    Platform::Linux::XInputTapMaker input(display.name(), false);
    SpareKeyRecord(input, path).start();
    EXPECT_EQ(keymapOf(display.name()), before);
    EXPECT_TRUE(Core::SystemStateRecord(path).read(SpareKeyRecord::area).isEmpty());
}

TEST(SpareKeyRecordOnDisplayChild, TypesAndWaitsToBeKilled)
{
    if (qEnvironmentVariableIsEmpty(spareKeysDisplay))
        GTEST_SKIP() << "Runs only in the process the test above starts.";
    Platform::Linux::XInputTapMaker input(qgetenv(spareKeysDisplay), false);
    input.setKeymapRestoreDelay(600000);
    SpareKeyRecord(input, qEnvironmentVariable(spareKeysRecord)).start();
    ASSERT_EQ(input.typeText(QStringLiteral("\u2713"), 0, Shell::TextPasting::typedKeysMarker),
              Platform::TypingOutcome::typed);
    // Killed here, the key still bound.
    QSemaphore never;
    never.acquire();
}
