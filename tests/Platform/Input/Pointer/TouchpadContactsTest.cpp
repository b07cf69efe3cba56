#include "Platform/Input/Evdev/EvdevTouchpadContacts.h"
#include "Platform/Input/Evdev/InputCapabilityBits.h"
#include "Platform/Input/Pointer/LinuxTouchpadClickMethod.h"
#include "Platform/Input/Evdev/TouchpadFrameCounter.h"
#include "Platform/Desktop/GioDesktopSettings.h"

#include "Support/CompiledSchemas.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Platform::Linux::EvdevTouchpadContacts;
using Platform::Linux::InputCapabilityBits;
using Platform::Linux::LinuxTouchpadClickMethod;
using Platform::Linux::TouchpadFrameCounter;

namespace {

input_event kernel(int type, int code, int value)
{
    input_event event{};
    event.type = uint16_t(type);
    event.code = uint16_t(code);
    event.value = value;
    return event;
}

const input_event report = kernel(EV_SYN, SYN_REPORT, 0);

// Recorded from a two-slot pad: the tool keys go on past its slots.
const std::vector<input_event> threeFingersOnTwoSlots{
    kernel(EV_ABS, ABS_MT_SLOT, 0), kernel(EV_ABS, ABS_MT_TRACKING_ID, 40), kernel(EV_KEY, BTN_TOUCH, 1),
    kernel(EV_KEY, BTN_TOOL_FINGER, 1), report,
    kernel(EV_ABS, ABS_MT_SLOT, 1), kernel(EV_ABS, ABS_MT_TRACKING_ID, 41), kernel(EV_KEY, BTN_TOOL_FINGER, 0),
    kernel(EV_KEY, BTN_TOOL_DOUBLETAP, 1), report,
    kernel(EV_KEY, BTN_TOOL_TRIPLETAP, 1), kernel(EV_KEY, BTN_TOOL_DOUBLETAP, 0), report,
    kernel(EV_ABS, ABS_MT_POSITION_X, 900), report};

std::vector<int> counts(TouchpadFrameCounter& counter, const std::vector<input_event>& events)
{
    std::vector<int> frames;
    for (const input_event& event : events)
        if (const auto fingers = counter.feed(event))
            frames.push_back(*fingers);
    return frames;
}

} // namespace

TEST(TouchpadFrameCounter, CountsToolKeysBeyondTheSlotsElseTheTrackedSlots)
{
    struct Case {
        const char* name;
        std::vector<input_event> events;
        std::vector<int> frames;
    };
    const std::vector<Case> cases{
        {"tool keys, released in either order", threeFingersOnTwoSlots, {1, 2, 3, 3}},
        {"a click while three fingers rest",
         [] {
             std::vector<input_event> events = threeFingersOnTwoSlots;
             events.insert(events.end(), {kernel(EV_KEY, BTN_LEFT, 1), report});
             return events;
         }(),
         {1, 2, 3, 3, 3}},
        {"one finger down and up",
         {kernel(EV_ABS, ABS_MT_SLOT, 0), kernel(EV_ABS, ABS_MT_TRACKING_ID, 5), kernel(EV_KEY, BTN_TOOL_FINGER, 1), report,
          kernel(EV_ABS, ABS_MT_TRACKING_ID, -1), kernel(EV_KEY, BTN_TOOL_FINGER, 0), report},
         {1, 0}},
        {"tracking id 0, then the axes that follow its lift",
         {kernel(EV_ABS, ABS_MT_SLOT, 0), kernel(EV_ABS, ABS_MT_TRACKING_ID, 0), report,
          kernel(EV_ABS, ABS_MT_TRACKING_ID, -1), kernel(EV_ABS, ABS_X, 100), report},
         {1, 0}},
        {"fingers coming and going in the first slot past those kept",
         {kernel(EV_ABS, ABS_MT_SLOT, TouchpadFrameCounter::slotCount), kernel(EV_ABS, ABS_MT_TRACKING_ID, 2), report,
          kernel(EV_ABS, ABS_MT_TRACKING_ID, -1), report, kernel(EV_ABS, ABS_MT_TRACKING_ID, 3), report},
         {0, 0, 0}},
        {"slots only",
         {kernel(EV_ABS, ABS_MT_SLOT, 0), kernel(EV_ABS, ABS_MT_TRACKING_ID, 7), report,
          kernel(EV_ABS, ABS_MT_SLOT, 3), kernel(EV_ABS, ABS_MT_TRACKING_ID, 8), report,
          kernel(EV_ABS, ABS_MT_TRACKING_ID, -1), report, kernel(EV_ABS, ABS_MT_SLOT, 0),
          kernel(EV_ABS, ABS_MT_TRACKING_ID, -1), report},
         {1, 2, 1, 0}},
        {"slots out of range are ignored",
         {kernel(EV_ABS, ABS_MT_SLOT, 99), kernel(EV_ABS, ABS_MT_TRACKING_ID, 1), kernel(EV_ABS, ABS_MT_SLOT, -4),
          kernel(EV_ABS, ABS_MT_TRACKING_ID, 2), report},
         {0}},
        {"a dropped stream counts nothing until resynced",
         {kernel(EV_KEY, BTN_TOOL_FINGER, 1), report, kernel(EV_SYN, SYN_DROPPED, 0),
          kernel(EV_KEY, BTN_TOOL_TRIPLETAP, 1), report, report},
         {1}},
    };
    for (const Case& test : cases) {
        TouchpadFrameCounter counter;
        EXPECT_EQ(counts(counter, test.events), test.frames) << test.name;
    }

    TouchpadFrameCounter dropped;
    counts(dropped, {kernel(EV_SYN, SYN_DROPPED, 0)});
    ASSERT_TRUE(dropped.isDropped());
    std::array<int, TouchpadFrameCounter::slotCount> ids{};
    ids.fill(-1);
    ids[0] = 5;
    ids[1] = 6;
    dropped.resync(0, ids);
    EXPECT_EQ(counts(dropped, {report}), std::vector<int>{2}) << "the state read back after the drop";
}

TEST(InputCapabilityBits, TellsTouchpadsFromScreensMiceAndNoise)
{
    struct Case {
        const char* name;
        const char* abs;
        const char* keys;
        const char* properties;
        bool touchpad;
    };
    // As sysfs prints them on a 64-bit kernel.
    const std::vector<Case> cases{
        {"a clickpad", "2e0800000000003", "6420 30000 0 0 0 0", "5", true},
        {"a touchscreen", "2e0800000000003", "6420 30000 0 0 0 0", "2", false},
        {"a mouse", "0", "1f0000 0 0 0 0", "0", false},
        {"a pad without the finger tool", "2e0800000000003", "400 30000 0 0 0 0", "1", false},
        {"a word that is no number", "2e08000000000zz", "6420 30000 0 0 0 0", "1", false},
        {"an overlong word", "12e0800000000000003", "6420 30000 0 0 0 0", "1", false},
        {"nothing", "", "", "", false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(InputCapabilityBits::isTouchpad(InputCapabilityBits::parse(test.abs),
                                                  InputCapabilityBits::parse(test.keys),
                                                  InputCapabilityBits::parse(test.properties)),
                  test.touchpad)
            << test.name;
    EXPECT_TRUE(InputCapabilityBits::parse("  1 0\n").has(64)) << "the first word printed is the highest";
    EXPECT_TRUE(InputCapabilityBits::parse("ffffffffffffffff").has(63)) << "a full word of 16 digits";
    EXPECT_FALSE(InputCapabilityBits::parse("1ffffffffffffffff").has(0)) << "17 digits are no word";
}

// A recorded touchpad and a mouse under stand-in /dev/input and
// /sys/class/input folders, their nodes pipes that the test writes.
class TouchpadNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        node("event3", "2e0800000000003", "6420 30000 0 0 0 0", "5", touchpad);
        node("event4", "0", "1f0000 0 0 0 0", "0", mouse);
    }
    void TearDown() override
    {
        for (int fd : {touchpad, mouse})
            if (fd >= 0)
                ::close(fd);
    }
    void node(const char* name, const char* abs, const char* keys, const char* properties, int& writer)
    {
        const QString device = folder.filePath(QStringLiteral("class/%1/device").arg(name));
        ASSERT_TRUE(QDir().mkpath(device + QStringLiteral("/capabilities")));
        for (const auto& [file, text] : {std::pair{"/capabilities/abs", abs}, {"/capabilities/key", keys},
                                         {"/properties", properties}}) {
            QFile out(device + QLatin1String(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(text) + '\n');
        }
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("input"))));
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("input/%1").arg(name)));
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        // Held open for writing, so the reader never sees the stream end.
        writer = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
    }
    void play(int fd, const std::vector<input_event>& events)
    {
        const auto bytes = ssize_t(events.size() * sizeof(input_event));
        ASSERT_EQ(::write(fd, events.data(), size_t(bytes)), bytes);
    }

    QTemporaryDir folder;
    int touchpad = -1;
    int mouse = -1;
};

TEST_F(TouchpadNodes, CountsTheTouchpadsFingersFromItsRecordedFrames)
{
    EvdevTouchpadContacts contacts(folder.filePath(QStringLiteral("input")), folder.filePath(QStringLiteral("class")));
    ASSERT_TRUE(contacts.isAvailable());
    contacts.start();
    EXPECT_EQ(contacts.reading(), (EvdevTouchpadContacts::Reading{false, 0, 1})) << "the mouse is not watched";

    play(mouse, {kernel(EV_KEY, BTN_LEFT, 1), report});
    play(touchpad, threeFingersOnTwoSlots);
    EXPECT_TRUE(eventually([&] { return contacts.reading().count == 3; }));
    EXPECT_TRUE(contacts.reading().framesSeen);
    play(touchpad, {kernel(EV_ABS, ABS_MT_SLOT, 0), kernel(EV_ABS, ABS_MT_TRACKING_ID, -1),
                    kernel(EV_ABS, ABS_MT_SLOT, 1), kernel(EV_ABS, ABS_MT_TRACKING_ID, -1),
                    kernel(EV_KEY, BTN_TOOL_TRIPLETAP, 0), kernel(EV_KEY, BTN_TOUCH, 0), report});
    EXPECT_TRUE(eventually([&] { return contacts.reading().count == 0; }));

    contacts.stop();
    EXPECT_EQ(contacts.reading(), EvdevTouchpadContacts::Reading{});

    EvdevTouchpadContacts none(folder.filePath(QStringLiteral("absent")), folder.filePath(QStringLiteral("class")));
    EXPECT_FALSE(none.isAvailable());
}

TEST(LinuxTouchpadClickMethod, OnGnomeTheDesktopsOneSettingIsThePlace)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!compileSchemas(folder.path(), R"(<schemalist>
  <enum id="test.click"><value nick="default" value="0"/><value nick="none" value="1"/><value nick="areas" value="2"/><value nick="fingers" value="3"/></enum>
  <schema id="org.gnome.desktop.peripherals.touchpad" path="/org/gnome/desktop/peripherals/touchpad/">
    <key name="click-method" enum="test.click"><default>'areas'</default></key>
  </schema>
</schemalist>
)"))
        GTEST_SKIP() << "glib-compile-schemas (libglib2.0-bin) is not installed, so no test schema can be made";
    Platform::Linux::GioDesktopSettings settings(folder.path());
    using Method = Platform::TouchpadClickMethod::Method;
    // No X display: only the desktop's setting can be a place.
    LinuxTouchpadClickMethod gnome(settings, "ubuntu:GNOME", ":no-such-display");
    ASSERT_EQ(gnome.places(), std::vector<QString>{LinuxTouchpadClickMethod::desktopPlace});
    EXPECT_EQ(gnome.method(LinuxTouchpadClickMethod::desktopPlace), Method::buttonAreas);
    EXPECT_TRUE(gnome.setMethod(LinuxTouchpadClickMethod::desktopPlace, Method::fingers));
    EXPECT_EQ(settings.read(QStringLiteral("org.gnome.desktop.peripherals.touchpad"), QStringLiteral("click-method")),
              QVariant(QStringLiteral("fingers")));
    EXPECT_TRUE(gnome.setMethod(LinuxTouchpadClickMethod::desktopPlace, Method::deviceDefault));
    EXPECT_EQ(gnome.method(LinuxTouchpadClickMethod::desktopPlace), Method::deviceDefault);

    LinuxTouchpadClickMethod elsewhere(settings, "XFCE", ":no-such-display");
    EXPECT_FALSE(elsewhere.isAvailable()) << "GNOME's setting counts only on GNOME";
    EXPECT_FALSE(elsewhere.setMethod(LinuxTouchpadClickMethod::desktopPlace, Method::fingers));
}
