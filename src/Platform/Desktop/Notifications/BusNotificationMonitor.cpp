#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"

#include "Base/Threads/ThreadName.h"

#include <QMetaObject>

#include <systemd/sd-bus.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>

namespace Platform::Linux {

namespace {

constexpr uint64_t becomeMonitorTimeout = 3'000'000; // µs
// Caps on what is copied of a call; the feature caps the texts it shows
// below these, and the markup reader needs some room above the body's cap.
constexpr size_t appNameBytes = 4 * 256;
constexpr size_t summaryBytes = 4 * 1024;
constexpr size_t bodyBytes = 256 * 1024;

QString cappedUtf8(const char* text, size_t limit)
{
    if (!text)
        return {};
    const size_t length = strnlen(text, limit);
    return QString::fromUtf8(text, qsizetype(length));
}

QString sessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return QString::fromUtf8(address);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return QStringLiteral("unix:path=") + QString::fromUtf8(runtime) + QStringLiteral("/bus");
    return {};
}

constexpr size_t iconBytes = 4 * 1024;
// A picture far larger than any a banner shows (1024 × 1024, four bytes a
// pixel) is not copied.
constexpr size_t imageDataBytes = 4 * 1024 * 1024;

// Whether the variant next in `message` holds `signature`.
bool variantHolds(sd_bus_message* message, const char* signature)
{
    char type = 0;
    const char* contents = nullptr;
    return sd_bus_message_peek_type(message, &type, &contents) > 0 && type == 'v' && contents
        && std::strcmp(contents, signature) == 0;
}

// A string variant's value, capped.
std::optional<QString> stringVariant(sd_bus_message* message, size_t limit)
{
    if (sd_bus_message_enter_container(message, 'v', "s") <= 0)
        return std::nullopt;
    const char* value = nullptr;
    std::optional<QString> text;
    if (sd_bus_message_read(message, "s", &value) >= 0 && value)
        text = cappedUtf8(value, limit);
    sd_bus_message_exit_container(message);
    return text;
}

// An (iiibiiay) variant, as the image hints carry; nothing when it holds
// more bytes than are copied.
std::optional<NotificationImageData> imageVariant(sd_bus_message* message)
{
    if (sd_bus_message_enter_container(message, 'v', "(iiibiiay)") <= 0)
        return std::nullopt;
    std::optional<NotificationImageData> image;
    if (sd_bus_message_enter_container(message, 'r', "iiibiiay") > 0) {
        NotificationImageData data;
        int hasAlpha = 0;
        const void* bytes = nullptr;
        size_t length = 0;
        if (sd_bus_message_read(message, "iiibii", &data.width, &data.height, &data.rowstride, &hasAlpha,
                                &data.bitsPerSample, &data.channels) >= 0
            && sd_bus_message_read_array(message, 'y', &bytes, &length) >= 0 && length <= imageDataBytes) {
            data.hasAlpha = hasAlpha != 0;
            data.bytes = QByteArray(static_cast<const char*>(bytes), qsizetype(length));
            image = std::move(data);
        }
        sd_bus_message_exit_container(message);
    }
    sd_bus_message_exit_container(message);
    return image;
}

// The hints kept (the desktop entry and the picture), skipping every other
// hint unread. Of the picture's three names the newest wins.
void readHints(sd_bus_message* message, NotifyCall& call)
{
    if (sd_bus_message_enter_container(message, 'a', "{sv}") <= 0)
        return;
    int imageRank = 0;
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read(message, "s", &key) < 0 || !key)
            return;
        const std::string_view name(key);
        const int rank = name == "image-data" ? 3 : name == "image_data" ? 2 : name == "icon_data" ? 1 : 0;
        const bool path = name == "image-path" || name == "image_path";
        if (name == "desktop-entry" && variantHolds(message, "s")) {
            call.desktopEntry = stringVariant(message, 256);
        } else if (path && (!call.imagePath || name == "image-path") && variantHolds(message, "s")) {
            call.imagePath = stringVariant(message, iconBytes);
        } else if (rank > imageRank && variantHolds(message, "(iiibiiay)")) {
            call.imageData = imageVariant(message);
            imageRank = rank;
        } else if (sd_bus_message_skip(message, "v") < 0) {
            return;
        }
        if (sd_bus_message_exit_container(message) < 0)
            return;
    }
}

std::optional<NotifyCall> notifyCall(sd_bus_message* message)
{
    if (!sd_bus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")
        || !sd_bus_message_has_signature(message, "susssasa{sv}i"))
        return std::nullopt;
    const char* appName = nullptr;
    uint32_t replacesId = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    if (sd_bus_message_read(message, "susss", &appName, &replacesId, &icon, &summary, &body) < 0)
        return std::nullopt;
    NotifyCall call;
    call.sender = cappedUtf8(sd_bus_message_get_sender(message), 256);
    call.appName = cappedUtf8(appName, appNameBytes);
    call.replacesId = replacesId;
    call.summary = cappedUtf8(summary, summaryBytes);
    call.body = cappedUtf8(body, bodyBytes);
    call.appIcon = cappedUtf8(icon, iconBytes);
    if (sd_bus_message_skip(message, "as") >= 0)
        readHints(message, call);
    return call;
}

} // namespace

// One run of the monitor thread: its bus connection lives and dies there;
// the GUI thread only wakes it to stop and waits for it.
class BusMonitorRun {
public:
    using Report = std::function<void(std::optional<bool> attached, const NotifyCall& call)>;

    BusMonitorRun(QString address, Report report)
        : m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
        , m_thread([this, address = std::move(address), report = std::move(report)] { run(address, report); })
    {
    }

    ~BusMonitorRun()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_thread.join();
        ::close(m_wake);
    }

private:
    void run(const QString& address, const Report& report)
    {
        Base::nameCurrentThread(QStringLiteral("com.tessary.app.notifications.ax"));
        sd_bus* bus = connect(address);
        if (!bus) {
            report(false, {});
            return;
        }
        const bool watching = becomeMonitor(bus);
        report(watching, {});
        if (watching)
            watch(bus, report);
        sd_bus_flush_close_unref(bus);
    }

    static sd_bus* connect(const QString& address)
    {
        if (address.isEmpty())
            return nullptr;
        sd_bus* bus = nullptr;
        if (sd_bus_new(&bus) < 0)
            return nullptr;
        const QByteArray utf8 = address.toUtf8();
        if (sd_bus_set_address(bus, utf8.constData()) < 0 || sd_bus_set_monitor(bus, 1) < 0
            || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
            sd_bus_unref(bus);
            return nullptr;
        }
        return bus;
    }

    static bool becomeMonitor(sd_bus* bus)
    {
        sd_bus_message* request = nullptr;
        if (sd_bus_message_new_method_call(bus, &request, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus.Monitoring", "BecomeMonitor") < 0)
            return false;
        const char* rules[] = {BusNotificationMonitor::matchRule(), nullptr};
        bool done = sd_bus_message_append_strv(request, const_cast<char**>(rules)) >= 0
                    && sd_bus_message_append(request, "u", uint32_t(0)) >= 0;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        done = done && sd_bus_call(bus, request, becomeMonitorTimeout, &error, nullptr) >= 0;
        sd_bus_error_free(&error);
        sd_bus_message_unref(request);
        return done;
    }

    void watch(sd_bus* bus, const Report& report)
    {
        for (;;) {
            sd_bus_message* message = nullptr;
            const int processed = sd_bus_process(bus, &message);
            if (processed < 0)
                return;
            if (message) {
                if (const std::optional<NotifyCall> call = notifyCall(message))
                    report(std::nullopt, *call);
                sd_bus_message_unref(message);
            }
            if (processed > 0)
                continue;
            if (!waitForBus(bus))
                return;
        }
    }

    // False once the GUI thread asked to stop or the bus failed.
    bool waitForBus(sd_bus* bus)
    {
        const int events = sd_bus_get_events(bus);
        if (events < 0)
            return false;
        uint64_t until = 0;
        int timeout = -1;
        if (sd_bus_get_timeout(bus, &until) > 0 && until != UINT64_MAX) {
            struct timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const uint64_t nowUs = uint64_t(now.tv_sec) * 1'000'000 + uint64_t(now.tv_nsec) / 1000;
            timeout = until > nowUs ? int((until - nowUs + 999) / 1000) : 0;
        }
        pollfd waits[2] = {{sd_bus_get_fd(bus), short(events), 0}, {m_wake, POLLIN, 0}};
        if (::poll(waits, 2, timeout) < 0 && errno != EINTR)
            return false;
        return !(waits[1].revents & POLLIN);
    }

    int m_wake;
    std::thread m_thread;
};

BusNotificationMonitor::BusNotificationMonitor(QString address, QObject* parent)
    : NotificationSource(parent)
    , m_address(std::move(address))
{
}

BusNotificationMonitor::~BusNotificationMonitor()
{
    stop();
}

const char* BusNotificationMonitor::matchRule()
{
    return "type='method_call',interface='org.freedesktop.Notifications',member='Notify'";
}

void BusNotificationMonitor::start()
{
    if (m_run)
        return;
    const quint64 run = ++m_runNumber;
    // The report runs on the monitor thread, which this object outlives
    // (stopping waits for it); what it carries reaches this object on the
    // GUI thread and is dropped there when its run has ended.
    auto report = [this, run](std::optional<bool> attached, const NotifyCall& call) {
        QMetaObject::invokeMethod(this, [this, run, attached, call] { arrived(run, attached, call); },
                                  Qt::QueuedConnection);
    };
    m_run = std::make_unique<BusMonitorRun>(m_address.isEmpty() ? sessionBusAddress() : m_address, std::move(report));
}

void BusNotificationMonitor::stop()
{
    ++m_runNumber;
    m_run.reset();
    m_watching = false;
}

void BusNotificationMonitor::arrived(quint64 run, std::optional<bool> attached, const NotifyCall& call)
{
    if (run != m_runNumber)
        return;
    if (attached) {
        m_watching = *attached;
        if (!*attached)
            m_run.reset();
        emit this->attached(*attached);
        return;
    }
    emit called(call);
}

} // namespace Platform::Linux
