#include "Platform/Input/Evdev/EvdevInputTapMaker.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Evdev/EvdevFrameDecoder.h"
#include "Platform/Input/Evdev/InputNodeWatch.h"
#include "Platform/Input/Keyboard/KeyCodeTable.h"
#include "Platform/Input/Keyboard/LinuxInputRemapping.h"
#include "Platform/Input/Evdev/UinputEncoder.h"

#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace Platform::Linux {

namespace {

namespace Type = SystemEventType;

constexpr char virtualKeyboardName[] = "Tessary virtual keyboard";
constexpr char virtualPointerName[] = "Tessary virtual pointer";
constexpr int grabRetryMilliseconds = 50;
// A tap thread silent this long loses its grabs, so a stuck thread never
// holds the keyboard.
constexpr int64_t stallMilliseconds = 500;
// udev gives the session access to a new node a moment after making it.
constexpr int plugInSettleMilliseconds = 1000;
constexpr int heartbeatMilliseconds = 100;

int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr uint64_t keyMask = (1ull << Type::keyDown) | (1ull << Type::keyUp) | (1ull << Type::flagsChanged);
// Media keys: the devices that carry only them are taken for a tap that asks.
constexpr uint64_t mediaMask = 1ull << Type::systemDefined;

template <size_t Bits> using BitArray = std::array<unsigned long, (Bits + 8 * sizeof(long) - 1) / (8 * sizeof(long))>;

template <size_t Bits> bool hasBit(const BitArray<Bits>& bits, unsigned bit)
{
    return bits[bit / (8 * sizeof(long))] & (1ul << (bit % (8 * sizeof(long))));
}

enum class DeviceKind { keyboard, mediaKeys, mouse, other };

DeviceKind kindOf(int fd)
{
    BitArray<KEY_MAX + 1> keys{};
    BitArray<REL_MAX + 1> rel{};
    BitArray<ABS_MAX + 1> abs{};
    ioctl(fd, EVIOCGBIT(EV_KEY, sizeof(keys)), keys.data());
    ioctl(fd, EVIOCGBIT(EV_REL, sizeof(rel)), rel.data());
    ioctl(fd, EVIOCGBIT(EV_ABS, sizeof(abs)), abs.data());
    // Touchpads and tablets report absolute positions: they stay with the desktop.
    if (hasBit<ABS_MAX + 1>(abs, ABS_X) || hasBit<ABS_MAX + 1>(abs, ABS_MT_POSITION_X))
        return DeviceKind::other;
    if (hasBit<KEY_MAX + 1>(keys, KEY_A) && hasBit<KEY_MAX + 1>(keys, KEY_Z) && hasBit<KEY_MAX + 1>(keys, KEY_SPACE))
        return DeviceKind::keyboard;
    if (hasBit<REL_MAX + 1>(rel, REL_X) && hasBit<KEY_MAX + 1>(keys, BTN_LEFT))
        return DeviceKind::mouse;
    // Power and sleep buttons have none of these and stay with the desktop.
    for (unsigned media : {KEY_VOLUMEUP, KEY_PLAYPAUSE, KEY_NEXTSONG, KEY_BRIGHTNESSUP})
        if (hasBit<KEY_MAX + 1>(keys, media))
            return DeviceKind::mediaKeys;
    return DeviceKind::other;
}

bool anyKeyDown(int fd)
{
    BitArray<KEY_MAX + 1> down{};
    if (ioctl(fd, EVIOCGKEY(sizeof(down)), down.data()) < 0)
        return false;
    return std::any_of(down.begin(), down.end(), [](unsigned long word) { return word != 0; });
}

int openVirtualDevice(const QByteArray& node, const char* name, bool pointer)
{
    const int fd = ::open(node.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ioctl(fd, UI_SET_EVBIT, EV_KEY);
    ioctl(fd, UI_SET_EVBIT, EV_SYN);
    if (pointer) {
        ioctl(fd, UI_SET_EVBIT, EV_REL);
        for (int code = BTN_LEFT; code <= BTN_TASK; ++code)
            ioctl(fd, UI_SET_KEYBIT, code);
        for (int code : {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES})
            ioctl(fd, UI_SET_RELBIT, code);
    } else {
        for (int code = KEY_ESC; code < BTN_MISC; ++code)
            ioctl(fd, UI_SET_KEYBIT, code);
        for (int code = KEY_OK; code < BTN_DPAD_UP; ++code)
            ioctl(fd, UI_SET_KEYBIT, code);
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    setup.id.vendor = 0x7e55;
    setup.id.product = pointer ? 2 : 1;
    std::strncpy(setup.name, name, UINPUT_MAX_NAME_SIZE - 1);
    if (ioctl(fd, UI_DEV_SETUP, &setup) < 0 || ioctl(fd, UI_DEV_CREATE) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// One installed tap: its place in the stream and what it is shown.
class EvdevInputTapMaker::Tap : public EventTap {
public:
    Tap(EvdevInputTapMaker& maker, InputTapLocation location, uint64_t mask, EventTapCallback callback)
        : maker(maker), location(location), mask(mask), callback(std::move(callback))
    {
    }
    ~Tap() override { maker.forget(this); }
    void setEnabled(bool on) override
    {
        enabled = on;
        if (on)
            maker.reconcileDevices();
    }
    bool isEnabled() const override { return enabled; }
    void postAfter(const SystemInputEvent& event) override { maker.post(event); }

    EvdevInputTapMaker& maker;
    InputTapLocation location;
    uint64_t mask;
    EventTapCallback callback;
    bool enabled = true;
};

// The grabbed devices and the two virtual ones, on the tap thread.
class EvdevInputTapMaker::Session {
public:
    struct Device {
        int fd = -1;
        bool isKeyboard = false;
        bool isMediaKeys = false;
        std::atomic<bool> grabbed{false};
        EvdevFrameDecoder decoder;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    Session(EvdevInputTapMaker& maker, int keyboard, int pointer) : maker(maker), keyboard(keyboard), pointer(pointer)
    {
        heartbeat = steadyMilliseconds();
        beat.setInterval(heartbeatMilliseconds);
        QObject::connect(&beat, &QTimer::timeout, &beat, [this] { beatOnTapThread(); });
        beat.start();
        watchdog = std::thread([this] { watch(); });
    }

    ~Session()
    {
        nodeWatch.reset();
        stopping = true;
        watchdog.join();
        releaseHeld();
        for (const auto& device : devices) {
            if (device->grabbed)
                ioctl(device->fd, EVIOCGRAB, 0);
            ::close(device->fd);
        }
        ioctl(keyboard, UI_DEV_DESTROY);
        ioctl(pointer, UI_DEV_DESTROY);
        ::close(keyboard);
        ::close(pointer);
    }

    void open(const QByteArray& folder)
    {
        const QStringList nodes = QDir(QString::fromLocal8Bit(folder)).entryList({QStringLiteral("event*")},
                                                                               QDir::System);
        for (const QString& node : nodes)
            openNode(folder + '/' + node.toLocal8Bit());
        // A keyboard or mouse plugged in later is grabbed too, once udev has
        // given the session access to its node.
        nodeWatch = std::make_unique<InputNodeWatch>(QString::fromLocal8Bit(folder));
        QObject::connect(nodeWatch.get(), &InputNodeWatch::nodeAdded, nodeWatch.get(), [this](const QString& path) {
            QTimer::singleShot(plugInSettleMilliseconds, nodeWatch.get(), [this, path = path.toLocal8Bit()] {
                if (openNode(path))
                    maker.reconcileDevices();
            });
        });
        nodeWatch->start();
    }

    // False when the node is not a keyboard or mouse to take.
    bool openNode(const QByteArray& path)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        char name[256] = {};
        ioctl(fd, EVIOCGNAME(sizeof(name) - 1), name);
        const DeviceKind kind = std::strncmp(name, "Tessary virtual", 15) == 0 ? DeviceKind::other : kindOf(fd);
        if (kind == DeviceKind::other) {
            ::close(fd);
            return false;
        }
        auto device = std::make_unique<Device>();
        device->fd = fd;
        device->isKeyboard = kind == DeviceKind::keyboard;
        device->isMediaKeys = kind == DeviceKind::mediaKeys;
        device->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Device* raw = device.get();
        QObject::connect(device->notifier.get(), &QSocketNotifier::activated, device->notifier.get(),
                         [this, raw] { read(*raw); });
        devices.push_back(std::move(device));
        return true;
    }

    // Grabs what the taps want now; a keyboard with a key down waits, or X
    // would repeat that key for ever (and its release would never arrive).
    void grab(bool keys, bool media, bool mice)
    {
        bool waiting = false;
        for (const auto& each : devices) {
            Device& device = *each;
            const bool wanted = device.isKeyboard ? keys : device.isMediaKeys ? media : mice;
            if (wanted == device.grabbed)
                continue;
            if (!wanted) {
                ioctl(device.fd, EVIOCGRAB, 0);
                device.grabbed = false;
            } else if ((device.isKeyboard || device.isMediaKeys) && anyKeyDown(device.fd)) {
                waiting = true;
            } else {
                device.grabbed = ioctl(device.fd, EVIOCGRAB, 1) == 0;
            }
        }
        if (waiting)
            QTimer::singleShot(grabRetryMilliseconds, devices.empty() ? nullptr : devices.front()->notifier.get(),
                               [this, keys, media, mice] { grab(keys, media, mice); });
    }

    // On the tap thread: alive; after a stall, tell the taps, which switch
    // themselves on again and so grab again.
    void beatOnTapThread()
    {
        heartbeat = steadyMilliseconds();
        if (!stalled.exchange(false))
            return;
        SystemInputEvent notice;
        notice.type = Type::tapDisabledByTimeout;
        maker.noticeStall(notice);
    }

    void watch()
    {
        while (!stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(heartbeatMilliseconds));
            if (stalled || steadyMilliseconds() - heartbeat <= stallMilliseconds)
                continue;
            stalled = true;
            releaseHeld();
            for (const auto& device : devices) {
                if (device->grabbed.exchange(false))
                    ioctl(device->fd, EVIOCGRAB, 0);
            }
        }
    }

    void read(Device& device)
    {
        heartbeat = steadyMilliseconds();
        input_event batch[64];
        const ssize_t got = ::read(device.fd, batch, sizeof(batch));
        if (got <= 0 || !device.grabbed)
            return;
        device.decoder.setCapsLockAsF18(maker.m_remapping.capsLockAsF18());
        std::vector<EvdevFrameDecoder::Decoded> decoded;
        for (size_t i = 0; i < size_t(got) / sizeof(input_event); ++i)
            device.decoder.feed(batch[i], decoded);
        for (EvdevFrameDecoder::Decoded& entry : decoded)
            deliver(entry, pressedFlags());
    }

    void deliver(EvdevFrameDecoder::Decoded& entry, uint64_t heldFlags)
    {
        std::vector<input_event> out;
        if (entry.raw) {
            // A media key goes through the taps that ask for media keys, and
            // out as it came.
            if (const std::optional<int64_t> auxiliary = KeyCodeTable::auxiliaryKey(entry.rawCode);
                auxiliary) {
                SystemInputEvent media;
                media.type = Type::systemDefined;
                media.timestamp = entry.event.timestamp;
                media.keyCode = *auxiliary;
                media.flags = entry.rawValue ? 0xA00 : 0xB00;
                if (!maker.runTaps(media))
                    return;
            }
            input_event kernel{};
            kernel.type = EV_KEY;
            kernel.code = uint16_t(entry.rawCode);
            kernel.value = entry.rawValue;
            out.push_back(kernel);
            out.push_back(input_event{{}, EV_SYN, SYN_REPORT, 0});
            write(keyboard, out);
            return;
        }
        if (!maker.runTaps(entry.event))
            return;
        UinputEncoder::encode(entry.event, heldFlags, out);
        write((uint64_t(1) << entry.event.type) & keyMask ? keyboard : pointer, out);
    }

    void write(int fd, const std::vector<input_event>& events)
    {
        std::lock_guard<std::mutex> locker(pressedMutex);
        for (const input_event& event : events) {
            if (event.type == EV_KEY && fd == keyboard) {
                if (event.value == 0)
                    pressed.erase(event.code);
                else
                    pressed.insert(event.code);
            }
        }
        const ssize_t bytes = ssize_t(events.size() * sizeof(input_event));
        if (!events.empty() && ::write(fd, events.data(), size_t(bytes)) != bytes)
            Base::Log::input().error("The virtual input device refused an event");
    }

    // The chord modifiers held on the virtual keyboard now.
    uint64_t pressedFlags()
    {
        std::lock_guard<std::mutex> locker(pressedMutex);
        uint64_t flags = 0;
        for (uint16_t code : pressed) {
            if (code == KEY_LEFTCTRL || code == KEY_RIGHTCTRL)
                flags |= ModifierFlags::control;
            else if (code == KEY_LEFTALT || code == KEY_RIGHTALT)
                flags |= ModifierFlags::option;
            else if (code == KEY_LEFTSHIFT || code == KEY_RIGHTSHIFT)
                flags |= ModifierFlags::shift;
            else if (code == KEY_LEFTMETA || code == KEY_RIGHTMETA)
                flags |= ModifierFlags::command;
        }
        return flags;
    }

    // Keys still held on the virtual keyboard would stay held for ever.
    void releaseHeld()
    {
        std::vector<input_event> out;
        {
            std::lock_guard<std::mutex> locker(pressedMutex);
            for (uint16_t code : pressed) {
                out.push_back(input_event{{}, EV_KEY, code, 0});
                out.push_back(input_event{{}, EV_SYN, SYN_REPORT, 0});
            }
        }
        write(keyboard, out);
    }

    EvdevInputTapMaker& maker;
    int keyboard;
    int pointer;
    std::vector<std::unique_ptr<Device>> devices;
    std::mutex pressedMutex;
    std::set<uint16_t> pressed;
    QTimer beat;
    std::atomic<int64_t> heartbeat{0};
    std::atomic<bool> stalled{false};
    std::atomic<bool> stopping{false};
    std::thread watchdog;
    std::unique_ptr<InputNodeWatch> nodeWatch;
};

EvdevInputTapMaker::EvdevInputTapMaker(LinuxInputRemapping& remapping, QByteArray inputFolder, QByteArray uinputNode)
    : m_remapping(remapping), m_inputFolder(std::move(inputFolder)), m_uinputNode(std::move(uinputNode))
{
}

EvdevInputTapMaker::~EvdevInputTapMaker() = default;

std::unique_ptr<EventTap> EvdevInputTapMaker::makeTap(InputTapLocation location, bool, uint64_t mask,
                                                      EventTapCallback callback)
{
    if (!m_remapping.hasDeviceAccess())
        return nullptr;
    auto tap = std::make_unique<Tap>(*this, location, mask, std::move(callback));
    {
        QMutexLocker locker(&m_mutex);
        m_taps.push_back(tap.get());
    }
    reconcileDevices();
    if (!isRunning())
        return nullptr;
    return tap;
}

bool EvdevInputTapMaker::isRunning() const
{
    QMutexLocker locker(&m_mutex);
    return m_session != nullptr;
}

void EvdevInputTapMaker::forget(Tap* tap)
{
    {
        QMutexLocker locker(&m_mutex);
        m_taps.erase(std::remove(m_taps.begin(), m_taps.end(), tap), m_taps.end());
    }
    reconcileDevices();
}

void EvdevInputTapMaker::reconcileDevices()
{
    uint64_t wanted = 0;
    {
        QMutexLocker locker(&m_mutex);
        for (const Tap* tap : m_taps)
            wanted |= tap->mask;
        if (m_taps.empty()) {
            m_session.reset();
            return;
        }
        if (!m_session) {
            const int keyboard = openVirtualDevice(m_uinputNode, virtualKeyboardName, false);
            const int pointer = keyboard < 0 ? -1 : openVirtualDevice(m_uinputNode, virtualPointerName, true);
            if (pointer < 0) {
                if (keyboard >= 0)
                    ::close(keyboard);
                return;
            }
            m_session = std::make_unique<Session>(*this, keyboard, pointer);
            m_session->open(m_inputFolder);
        }
    }
    m_session->grab(wanted & keyMask, wanted & mediaMask, wanted & ~(keyMask | mediaMask));
}

// Hid taps, then session taps, newest first at each; false when one
// swallowed the event.
bool EvdevInputTapMaker::runTaps(SystemInputEvent& event)
{
    std::vector<Tap*> order;
    {
        QMutexLocker locker(&m_mutex);
        for (InputTapLocation location : {InputTapLocation::hid, InputTapLocation::session})
            for (auto tap = m_taps.rbegin(); tap != m_taps.rend(); ++tap)
                if ((*tap)->location == location)
                    order.push_back(*tap);
    }
    for (Tap* tap : order) {
        if (!tap->enabled || !((uint64_t(1) << event.type) & tap->mask))
            continue;
        if (!tap->callback(event))
            return false;
    }
    return true;
}

void EvdevInputTapMaker::noticeStall(SystemInputEvent& notice)
{
    std::vector<Tap*> taps;
    {
        QMutexLocker locker(&m_mutex);
        taps = m_taps;
    }
    for (Tap* tap : taps) {
        tap->enabled = false;
        tap->callback(notice);
    }
}

void EvdevInputTapMaker::post(const SystemInputEvent& event)
{
    QMutexLocker locker(&m_mutex);
    if (!m_session)
        return;
    std::vector<input_event> out;
    UinputEncoder::encode(event, m_session->pressedFlags(), out);
    m_session->write((uint64_t(1) << event.type) & keyMask ? m_session->keyboard : m_session->pointer, out);
}

} // namespace Platform::Linux
