#include "Platform/Input/Evdev/EvdevInputTapMaker.h"
#include "Platform/Input/Keyboard/LinuxInputRemapping.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Platform::SystemInputEvent;
namespace Type = Platform::SystemEventType;

namespace {

constexpr uint64_t pipelineKeyMask = (1ull << Type::keyDown) | (1ull << Type::keyUp) | (1ull << Type::flagsChanged);

// The event node of the input device this process made through one of its
// own /dev/uinput descriptors, with this name, once the kernel lists it.
// Other tests and a running Tessary make keyboards of the same names: the
// names alone would find theirs too.
QByteArray eventNodeNamed(const QByteArray& name)
{
    QByteArray found;
    eventually([&] {
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QString& entry : descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            if (QFileInfo(descriptors.filePath(entry)).symLinkTarget() != QLatin1String("/dev/uinput"))
                continue;
            char device[64] = {};
            if (ioctl(entry.toInt(), UI_GET_SYSNAME(sizeof device - 1), device) < 0)
                continue;
            const QString folder = QStringLiteral("/sys/devices/virtual/input/") + QString::fromLatin1(device);
            QFile file(folder + QStringLiteral("/name"));
            if (!file.open(QIODevice::ReadOnly) || file.readAll().trimmed() != name)
                continue;
            for (const QString& input : QDir(folder).entryList({QStringLiteral("event*")}, QDir::System | QDir::Dirs)) {
                if (QFile::exists(QStringLiteral("/dev/input/") + input)) {
                    found = "/dev/input/" + input.toLatin1();
                    return true;
                }
            }
        }
        return false;
    });
    return found;
}

// A keyboard this test makes, the only one the maker is shown.
class TestKeyboard {
public:
    explicit TestKeyboard(const QTemporaryDir& folder)
    {
        m_fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ioctl(m_fd, UI_SET_EVBIT, EV_KEY);
        for (int code = KEY_ESC; code <= KEY_SPACE; ++code)
            ioctl(m_fd, UI_SET_KEYBIT, code);
        uinput_setup setup{};
        setup.id.bustype = BUS_VIRTUAL;
        std::strcpy(setup.name, "Pipeline test keyboard");
        ioctl(m_fd, UI_DEV_SETUP, &setup);
        ioctl(m_fd, UI_DEV_CREATE);
        const QByteArray node = eventNodeNamed("Pipeline test keyboard");
        QFile::link(QString::fromLatin1(node), folder.filePath(QStringLiteral("event0")));
    }
    ~TestKeyboard()
    {
        ioctl(m_fd, UI_DEV_DESTROY);
        ::close(m_fd);
    }
    void key(int code, int value)
    {
        const input_event events[] = {{{}, EV_KEY, uint16_t(code), value}, {{}, EV_SYN, SYN_REPORT, 0}};
        ASSERT_EQ(::write(m_fd, events, sizeof(events)), ssize_t(sizeof(events)));
    }

private:
    int m_fd = -1;
};

// The key events the virtual keyboard wrote, as code and value.
std::vector<std::pair<int, int>> readKeys(int fd)
{
    std::vector<std::pair<int, int>> keys;
    input_event event{};
    while (::read(fd, &event, sizeof(event)) == ssize_t(sizeof(event)))
        if (event.type == EV_KEY)
            keys.emplace_back(event.code, event.value);
    return keys;
}

} // namespace

TEST(EvdevInputTapMaker, AGrabbedTestKeyboardIsChangedAndNeverGrabbedWithAKeyDown)
{
    if (::access("/dev/uinput", W_OK) != 0)
        GTEST_SKIP() << "/dev/uinput cannot be written here";
    QTemporaryDir folder;
    TestKeyboard keyboard(folder);
    if (::access(folder.filePath(QStringLiteral("event0")).toLocal8Bit().constData(), R_OK) != 0)
        GTEST_SKIP() << "the test keyboard's node cannot be read here";
    Platform::Linux::LinuxInputRemapping remapping(folder.path().toLocal8Bit(), "/dev/uinput");
    Platform::Linux::EvdevInputTapMaker maker(remapping, folder.path().toLocal8Bit());

    keyboard.key(KEY_B, 1); // held while the tap comes
    auto tap = maker.makeTap(Platform::InputTapLocation::hid, false, pipelineKeyMask, [](SystemInputEvent& event) {
        if (event.keyCode == 0x0B) // B gains Ctrl
            event.flags |= ModifierFlags::control;
        return event.keyCode != 0x00; // A is dropped
    });
    ASSERT_NE(tap, nullptr);
    const QByteArray virtualNode = eventNodeNamed("Tessary virtual keyboard");
    ASSERT_FALSE(virtualNode.isEmpty());
    const int output = ::open(virtualNode.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    keyboard.key(KEY_B, 0); // the grab waits for this release
    QThread::msleep(150);
    QCoreApplication::processEvents();
    readKeys(output);

    keyboard.key(KEY_A, 1);
    keyboard.key(KEY_A, 0);
    keyboard.key(KEY_B, 1);
    keyboard.key(KEY_B, 0);
    std::vector<std::pair<int, int>> keys;
    ASSERT_TRUE(eventually([&] {
        const auto more = readKeys(output);
        keys.insert(keys.end(), more.begin(), more.end());
        return keys.size() >= 6;
    }));
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{KEY_LEFTCTRL, 1}, {KEY_B, 1}, {KEY_LEFTCTRL, 0},
                                                       {KEY_LEFTCTRL, 1}, {KEY_B, 0}, {KEY_LEFTCTRL, 0}}))
        << "a chord around B, and A dropped";
    tap.reset();
    EXPECT_FALSE(maker.isRunning());
    ::close(output);
}

TEST(EvdevInputTapMaker, AStalledTapThreadLetsGoOfTheKeyboardAndGrabsAgainOnceItRuns)
{
    if (::access("/dev/uinput", W_OK) != 0)
        GTEST_SKIP() << "/dev/uinput cannot be written here";
    QTemporaryDir folder;
    TestKeyboard keyboard(folder);
    const QByteArray node = folder.filePath(QStringLiteral("event0")).toLocal8Bit();
    if (::access(node.constData(), R_OK) != 0)
        GTEST_SKIP() << "the test keyboard's node cannot be read here";
    Platform::Linux::LinuxInputRemapping remapping(folder.path().toLocal8Bit(), "/dev/uinput");
    Platform::Linux::EvdevInputTapMaker maker(remapping, folder.path().toLocal8Bit());
    std::atomic<int> stallNotices{0};
    std::atomic<Platform::EventTap*> made{nullptr};
    auto tap = maker.makeTap(Platform::InputTapLocation::hid, false, pipelineKeyMask, [&](SystemInputEvent& event) {
        if (event.type == Type::tapDisabledByTimeout) {
            ++stallNotices;
            made.load()->setEnabled(true); // as the tap service answers the notice
        }
        else if (event.keyCode == 0x00 && event.type == Type::keyDown)
            QThread::msleep(900); // A stalls the tap thread
        return true;
    });
    ASSERT_NE(tap, nullptr);
    made = tap.get();
    // Whether someone holds the keyboard: a second grab is refused meanwhile.
    const int probe = ::open(node.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const auto grabbedByMaker = [probe] {
        if (ioctl(probe, EVIOCGRAB, 1) != 0)
            return true;
        ioctl(probe, EVIOCGRAB, 0);
        return false;
    };
    ASSERT_TRUE(eventually(grabbedByMaker));

    keyboard.key(KEY_A, 1);
    EXPECT_TRUE(eventually([&] { return !grabbedByMaker(); }, 800)) << "let go while the tap thread stalls";
    keyboard.key(KEY_A, 0);
    EXPECT_TRUE(eventually([&] { return stallNotices > 0 && grabbedByMaker(); })) << "told, and grabbed again";
    ::close(probe);
}
