#include "Platform/Input/Evdev/EvdevTouchpadContacts.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Evdev/InputCapabilityBits.h"
#include "Platform/Input/Evdev/TouchpadFrameCounter.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace Platform::Linux {

namespace {

QStringList eventNodes(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("event*")}, QDir::System | QDir::Files | QDir::Readable,
                                  QDir::Name);
}

InputCapabilityBits capabilityFile(const QString& path)
{
    QFile file(path);
    // A bitmap line is a few hundred bytes at most.
    return file.open(QIODevice::ReadOnly) ? InputCapabilityBits::parse(file.read(4096)) : InputCapabilityBits{};
}

bool isTouchpadNode(const QString& classFolder, const QString& node)
{
    const QString device = classFolder + QLatin1Char('/') + node + QStringLiteral("/device/");
    return InputCapabilityBits::isTouchpad(capabilityFile(device + QStringLiteral("capabilities/abs")),
                                           capabilityFile(device + QStringLiteral("capabilities/key")),
                                           capabilityFile(device + QStringLiteral("properties")));
}

// The kernel's state after it dropped events; a node that cannot be asked
// (a recorded stream) counts as untouched until its next frame.
void resync(int fd, TouchpadFrameCounter& counter)
{
    std::array<unsigned long, (KEY_MAX + 1) / (8 * sizeof(long)) + 1> keys{};
    int tool = 0;
    if (ioctl(fd, EVIOCGKEY(sizeof(keys)), keys.data()) >= 0) {
        const auto down = [&keys](unsigned code) {
            return (keys[code / (8 * sizeof(long))] >> (code % (8 * sizeof(long)))) & 1;
        };
        const std::array<unsigned, 5> tools{BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP,
                                            BTN_TOOL_QUADTAP, BTN_TOOL_QUINTTAP};
        for (size_t i = 0; i < tools.size(); ++i)
            if (down(tools[i]))
                tool = int(i) + 1;
    }
    std::array<int, TouchpadFrameCounter::slotCount> ids{};
    ids.fill(-1);
    struct {
        __u32 code;
        __s32 values[TouchpadFrameCounter::slotCount];
    } tracked{ABS_MT_TRACKING_ID, {}};
    if (ioctl(fd, EVIOCGMTSLOTS(sizeof(tracked)), &tracked) >= 0)
        std::copy(std::begin(tracked.values), std::end(tracked.values), ids.begin());
    counter.resync(tool, ids);
}

} // namespace

EvdevTouchpadContacts::EvdevTouchpadContacts(QString nodeFolder, QString classFolder)
    : m_nodeFolder(std::move(nodeFolder)), m_classFolder(std::move(classFolder))
{
}

EvdevTouchpadContacts::~EvdevTouchpadContacts()
{
    stop();
}

bool EvdevTouchpadContacts::isAvailable() const
{
    return !eventNodes(m_nodeFolder).isEmpty();
}

void EvdevTouchpadContacts::start()
{
    if (m_thread.joinable())
        return;
    std::vector<int> nodes;
    for (const QString& node : eventNodes(m_nodeFolder)) {
        if (!isTouchpadNode(m_classFolder, node))
            continue;
        const QByteArray path = QFile::encodeName(m_nodeFolder + QLatin1Char('/') + node);
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            nodes.push_back(fd);
    }
    {
        std::lock_guard lock(m_mutex);
        m_reading = {false, 0, int(nodes.size())};
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        for (int fd : nodes)
            ::close(fd);
        return;
    }
    m_wake = pipeEnds[1];
    m_thread = std::thread(&EvdevTouchpadContacts::watch, this, std::move(nodes), pipeEnds[0]);
    Base::Log::input().notice("Watching {} touch devices for finger counts", Base::pub(qint64(reading().devices)));
}

void EvdevTouchpadContacts::stop()
{
    if (!m_thread.joinable())
        return;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &wake, 1);
    m_thread.join();
    ::close(m_wake);
    m_wake = -1;
    std::lock_guard lock(m_mutex);
    m_reading = {};
}

EvdevTouchpadContacts::Reading EvdevTouchpadContacts::reading() const
{
    std::lock_guard lock(m_mutex);
    return m_reading;
}

void EvdevTouchpadContacts::counted(int fingers)
{
    std::lock_guard lock(m_mutex);
    m_reading.count = fingers;
    m_reading.framesSeen = true;
}

// Until the wake pipe is written: every readable node's events are counted
// frame by frame; a node that ends (unplugged) is left out from then on.
void EvdevTouchpadContacts::watch(std::vector<int> nodes, int wake)
{
    std::vector<TouchpadFrameCounter> counters(nodes.size());
    std::vector<pollfd> polled;
    polled.push_back({wake, POLLIN, 0});
    for (int fd : nodes)
        polled.push_back({fd, POLLIN, 0});
    std::array<input_event, 64> events;
    while (::poll(polled.data(), polled.size(), -1) >= 0 || errno == EINTR) {
        if (polled[0].revents)
            break;
        for (size_t i = 1; i < polled.size(); ++i) {
            if (!polled[i].revents)
                continue;
            const ssize_t got = ::read(polled[i].fd, events.data(), sizeof(events));
            if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR))) {
                polled[i].fd = -1;
                continue;
            }
            TouchpadFrameCounter& counter = counters[i - 1];
            for (ssize_t at = 0; at + ssize_t(sizeof(input_event)) <= got; at += sizeof(input_event)) {
                const input_event& event = events[size_t(at) / sizeof(input_event)];
                if (const auto fingers = counter.feed(event))
                    counted(*fingers);
                else if (counter.isDropped() && event.type == EV_SYN && event.code == SYN_REPORT)
                    resync(polled[i].fd, counter);
            }
        }
    }
    ::close(wake);
    for (int fd : nodes)
        ::close(fd);
}

} // namespace Platform::Linux
