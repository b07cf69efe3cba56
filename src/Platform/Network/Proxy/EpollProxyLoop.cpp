#include "Platform/Network/Proxy/EpollProxyLoop.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Threads/ThreadName.h"
#include "Platform/Network/Proxy/EpollHeldSender.h"
#include "Platform/Network/Proxy/ProxyListener.h"
#include "Platform/Network/Proxy/ProxyStream.h"
#include "Platform/Network/Proxy/SocketPush.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Platform::Linux {

namespace {

using Work = ProxyEventLoop::Work;
using EpollClock = std::chrono::steady_clock;

// The post box's id in epoll; sockets count from 1.
constexpr quint64 postBoxEvent = 0;
constexpr int eventsPerWait = 256;
// Buffers of held bytes kept for the next streams that hold some: enough
// for a transfer or two, little memory when the proxy idles.
constexpr size_t spareHoldBuffers = 2;
// Held pieces from this size on are sent by the sender's thread; smaller
// ones, a tunnel's usual messages, cost less sent here than handed over.
constexpr qsizetype sentAsideFrom = 64 * 1024;
// Pieces a stream may have with the sender's thread at once: enough for the
// loop to read ahead while they go out.
constexpr int mostAside = 4;
// While pieces pass aside, a buffer for each and one being read stay: a
// fresh mebibyte costs its first read 256 page faults, slower than the copy.
// They go back down to the few once nothing has passed for a while.
constexpr size_t sparesWhilePassing = mostAside + 1;
constexpr std::chrono::milliseconds spareTrimDelay{2000};
// While the sender's thread has a stream's pieces, the stream feeding it
// waits until this much has come before it reads again: there is no hurry,
// and each piece handed over costs both threads a wake. Half a largest
// piece: a quarter read 4 % slower over a 1 GiB reply, a whole one no faster.
constexpr int fullerPiecesFrom = 512 * 1024;

} // namespace

// Work handed to the loop from any thread. It outlives the loop, so that a
// look-up finishing late finds it closed and drops what it brought.
class EpollPostBox {
public:
    EpollPostBox()
        : m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
    }

    int descriptor() const { return m_wake.get(); }

    void post(Work work)
    {
        Work dropped;
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_closed) {
                dropped = std::move(work);
            } else {
                wake = m_works.empty();
                m_works.push_back(std::move(work));
            }
        }
        if (wake) {
            const eventfd_t one = 1;
            (void)::write(m_wake.get(), &one, sizeof one);
        }
    }

    std::vector<Work> take()
    {
        eventfd_t count = 0;
        (void)::read(m_wake.get(), &count, sizeof count);
        std::vector<Work> works;
        std::lock_guard lock(m_mutex);
        works.swap(m_works);
        return works;
    }

    void close()
    {
        std::vector<Work> dropped;
        std::lock_guard lock(m_mutex);
        m_closed = true;
        dropped.swap(m_works);
    }

private:
    Base::FileDescriptor m_wake;
    std::mutex m_mutex;
    std::vector<Work> m_works;
    bool m_closed = false;
};

namespace {

SocketEndpoint endpointOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET6) {
        const auto& six = reinterpret_cast<const sockaddr_in6&>(address);
        return {QByteArray(reinterpret_cast<const char*>(&six.sin6_addr), sizeof six.sin6_addr), ntohs(six.sin6_port)};
    }
    const auto& four = reinterpret_cast<const sockaddr_in&>(address);
    return {QByteArray(reinterpret_cast<const char*>(&four.sin_addr), sizeof four.sin_addr), ntohs(four.sin_port)};
}

// The socket address of `address` (4 or 16 bytes) and `port`; its length, or
// 0 when the address is neither.
socklen_t socketAddress(const QByteArray& address, quint16 port, sockaddr_storage& into)
{
    std::memset(&into, 0, sizeof into);
    if (address.size() == 16) {
        auto& six = reinterpret_cast<sockaddr_in6&>(into);
        six.sin6_family = AF_INET6;
        six.sin6_port = htons(port);
        std::memcpy(&six.sin6_addr, address.constData(), 16);
        return sizeof six;
    }
    if (address.size() == 4) {
        auto& four = reinterpret_cast<sockaddr_in&>(into);
        four.sin_family = AF_INET;
        four.sin_port = htons(port);
        std::memcpy(&four.sin_addr, address.constData(), 4);
        return sizeof four;
    }
    return 0;
}

void sendWithoutDelay(int descriptor)
{
    const int one = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

} // namespace

class EpollProxyLoop::Engine {
public:
    struct Socket {
        enum class Kind { stream, listener };
        explicit Socket(Kind kind)
            : kind(kind)
        {
        }
        virtual ~Socket() = default;

        const Kind kind;
        Engine* engine = nullptr; // none once the loop has gone
        quint64 id = 0;
        Base::FileDescriptor descriptor;
    };

    struct StreamSocket;

    struct PendingSend {
        QByteArray bytes;
        qsizetype sent = 0;
        bool final = false;
        ProxyStream::SendHandler handler;
        // The bytes are a held buffer, given back once they are out.
        bool lent = false;
    };

    struct StreamSocket : Socket {
        enum class Phase { connecting, open, closed };
        StreamSocket()
            : Socket(Kind::stream)
        {
        }

        Phase phase = Phase::open;
        bool readable = false;
        bool writable = false;
        bool queued = false;
        ProxyStream::ReadHandler reading;
        ProxyStream::HoldHandler holding;
        qint64 holdMost = 0;
        // Bytes taken in and not yet sent on, in a lent buffer.
        QByteArray held;
        std::deque<PendingSend> sending;
        // The sender's channel for this socket, once a piece has gone aside,
        // and how many pieces are with it; plain bytes wait for those.
        quint64 channel = 0;
        int aside = 0;
        // The stream whose held bytes this one sends on, and whether this
        // one, as such a feeder, waits for fuller pieces.
        std::weak_ptr<StreamSocket> feeder;
        bool waitsForMore = false;
        ProxyStream::StateHandler stateHandler;
        QList<QByteArray> addresses;
        qsizetype nextAddress = 0;
        quint16 port = 0;
        quint64 deadline = 0;
        int lastError = EHOSTUNREACH;
        std::optional<SocketEndpoint> local;
        SocketEndpoint remote;
    };

    struct ListenerSocket : Socket {
        ListenerSocket()
            : Socket(Kind::listener)
        {
        }

        ProxyEventLoop::Accepted accepted;
        quint16 port = 0;
        bool paused = false;
        quint64 resume = 0;
    };

    Engine(QString label, LookUps lookUps);
    ~Engine();

    void post(Work work) { m_postBox->post(std::move(work)); }
    Listening listen(quint16 port, Accepted accepted);
    std::unique_ptr<ProxyStream> connect(const QList<QByteArray>& addresses, quint16 port);
    void offLoop(std::function<Work()> work);
    quint64 after(std::chrono::milliseconds delay, Work work);
    void cancelTimer(quint64 timer);

    void receive(const std::shared_ptr<StreamSocket>& stream, ProxyStream::ReadHandler handler);
    void hold(const std::shared_ptr<StreamSocket>& stream, qint64 most, ProxyStream::HoldHandler handler);
    void send(const std::shared_ptr<StreamSocket>& stream, QByteArrayView bytes, bool final,
              ProxyStream::SendHandler handler);
    void sendHeld(const std::shared_ptr<StreamSocket>& stream, const std::shared_ptr<StreamSocket>& from,
                  qint64 count, ProxyStream::SendHandler handler);
    void close(StreamSocket& stream, bool notify);
    void close(ListenerSocket& listener);

private:
    void run();
    int nextTimeout() const;
    void defer(Work work) { m_deferred.push_back(std::move(work)); }
    quint64 enrol(const std::shared_ptr<Socket>& socket);
    bool watch(Socket& socket);
    void watchWrites(StreamSocket& stream, bool writes);
    static void waitForMore(StreamSocket& stream, bool more);
    static bool fewQueued(const StreamSocket& stream);
    void forget(Socket& socket);
    void schedule(const std::shared_ptr<StreamSocket>& stream);
    void notifyState(const std::shared_ptr<StreamSocket>& stream, ProxyStream::State state, int error);
    void handleEvent(quint64 id, quint32 events);
    void fireTimers();
    void serviceReady();
    void service(const std::shared_ptr<StreamSocket>& stream);
    void read(const std::shared_ptr<StreamSocket>& stream);
    void takeHeld(const std::shared_ptr<StreamSocket>& stream);
    QByteArray lendHoldBuffer();
    void giveBackHoldBuffer(QByteArray buffer);
    void trimSpares();
    using Pushed = SocketPush::Outcome;
    void startSending(const std::shared_ptr<StreamSocket>& stream, PendingSend pending, QByteArrayView bytes);
    Pushed push(StreamSocket& stream, PendingSend& pending, QByteArrayView bytes);
    void flushSends(const std::shared_ptr<StreamSocket>& stream);
    static bool goesAside(const StreamSocket& stream, const PendingSend& pending);
    void sendAside(const std::shared_ptr<StreamSocket>& stream, PendingSend pending);
    void sentAside(const std::weak_ptr<StreamSocket>& stream, QByteArray buffer);
    void stopWaitingForMore(const std::shared_ptr<StreamSocket>& feeder);
    void failSends(StreamSocket& stream, int error);
    void tryNextAddress(const std::shared_ptr<StreamSocket>& stream);
    void finishConnecting(const std::shared_ptr<StreamSocket>& stream);
    void failConnecting(const std::shared_ptr<StreamSocket>& stream, int error);
    void acceptAll(const std::shared_ptr<ListenerSocket>& listener);

    QString m_label;
    LookUps m_lookUps;
    Base::FileDescriptor m_epoll;
    std::shared_ptr<EpollPostBox> m_postBox = std::make_shared<EpollPostBox>();
    std::unique_ptr<char[]> m_readBuffer = std::make_unique<char[]>(ProxyStream::largestRead);
    // Only streams with bytes on the way hold a buffer, so that open
    // tunnels cost none; a few are kept for the next.
    std::vector<QByteArray> m_spareHoldBuffers;
    int m_aside = 0;
    quint64 m_spareTrim = 0;
    quint64 m_nextId = 1;
    std::unordered_map<quint64, std::weak_ptr<Socket>> m_sockets;
    std::vector<std::shared_ptr<StreamSocket>> m_ready;
    std::vector<Work> m_deferred;
    std::map<std::pair<EpollClock::time_point, quint64>, Work> m_timers;
    std::unordered_map<quint64, EpollClock::time_point> m_timerDue;
    bool m_stopping = false;
    std::thread m_thread;
    EpollHeldSender m_sender;
};

namespace {

using Engine = EpollProxyLoop::Engine;

class EpollProxyStream final : public ProxyStream {
public:
    explicit EpollProxyStream(std::shared_ptr<Engine::StreamSocket> socket)
        : m_socket(std::move(socket))
    {
    }

    ~EpollProxyStream() override
    {
        if (m_socket->engine)
            m_socket->engine->close(*m_socket, false);
    }

    void setStateHandler(StateHandler handler) override { m_socket->stateHandler = std::move(handler); }

    void receive(ReadHandler handler) override
    {
        if (m_socket->engine)
            m_socket->engine->receive(m_socket, std::move(handler));
    }

    void hold(qint64 most, HoldHandler handler) override
    {
        if (m_socket->engine)
            m_socket->engine->hold(m_socket, most, std::move(handler));
    }

    void send(QByteArrayView bytes, bool final, SendHandler handler) override
    {
        if (m_socket->engine)
            m_socket->engine->send(m_socket, bytes, final, std::move(handler));
    }

    void sendHeld(ProxyStream& from, qint64 count, SendHandler handler) override
    {
        if (m_socket->engine)
            m_socket->engine->sendHeld(m_socket, static_cast<EpollProxyStream&>(from).m_socket, count,
                                       std::move(handler));
    }

    void cancel() override
    {
        if (m_socket->engine)
            m_socket->engine->close(*m_socket, true);
    }

    SocketEndpoint localEndpoint() const override
    {
        if (!m_socket->local && m_socket->descriptor.isValid()) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            if (::getsockname(m_socket->descriptor.get(), reinterpret_cast<sockaddr*>(&address), &length) == 0)
                m_socket->local = endpointOf(address);
        }
        return m_socket->local.value_or(SocketEndpoint());
    }

    SocketEndpoint remoteEndpoint() const override { return m_socket->remote; }

private:
    std::shared_ptr<Engine::StreamSocket> m_socket;
};

class EpollProxyListener final : public ProxyListener {
public:
    explicit EpollProxyListener(std::shared_ptr<Engine::ListenerSocket> socket)
        : m_socket(std::move(socket))
    {
    }

    ~EpollProxyListener() override
    {
        if (m_socket->engine)
            m_socket->engine->close(*m_socket);
    }

    quint16 port() const override { return m_socket->port; }

private:
    std::shared_ptr<Engine::ListenerSocket> m_socket;
};

} // namespace

Engine::Engine(QString label, LookUps lookUps)
    : m_label(std::move(label))
    , m_lookUps(std::move(lookUps))
    , m_epoll(::epoll_create1(EPOLL_CLOEXEC))
    , m_sender(m_label + QStringLiteral(" send"))
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = postBoxEvent;
    ::epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, m_postBox->descriptor(), &event);
    m_thread = std::thread([this] { run(); });
}

Engine::~Engine()
{
    post([this] { m_stopping = true; });
    m_thread.join();
    // Nothing runs any more: every socket forgets the loop first, so that the
    // handlers dropped below find their streams closed and call nothing.
    std::vector<std::shared_ptr<Socket>> sockets;
    for (const auto& [id, weak] : m_sockets) {
        if (std::shared_ptr<Socket> socket = weak.lock()) {
            socket->engine = nullptr;
            socket->descriptor.reset();
            sockets.push_back(std::move(socket));
        }
    }
    m_postBox->close();
    std::vector<std::function<void()>> dropped;
    for (const std::shared_ptr<Socket>& socket : sockets) {
        if (socket->kind == Socket::Kind::listener) {
            dropped.push_back([accepted = std::move(static_cast<ListenerSocket&>(*socket).accepted)] {});
            continue;
        }
        auto& stream = static_cast<StreamSocket&>(*socket);
        stream.phase = StreamSocket::Phase::closed;
        dropped.push_back([reading = std::move(stream.reading), holding = std::move(stream.holding),
                           state = std::move(stream.stateHandler)] {});
        for (PendingSend& pending : stream.sending)
            dropped.push_back([handler = std::move(pending.handler)] {});
        stream.sending.clear();
    }
    m_sockets.clear();
    m_ready.clear();
    dropped.clear();
    m_deferred.clear();
    m_timers.clear();
}

void Engine::run()
{
    Base::nameCurrentThread(m_label);
    epoll_event events[eventsPerWait];
    while (!m_stopping) {
        const int timeout = m_ready.empty() && m_deferred.empty() ? nextTimeout() : 0;
        const int count = ::epoll_wait(m_epoll.get(), events, eventsPerWait, timeout);
        for (int index = 0; index < count; ++index) {
            if (events[index].data.u64 == postBoxEvent) {
                for (Work& work : m_postBox->take())
                    m_deferred.push_back(std::move(work));
            } else {
                handleEvent(events[index].data.u64, events[index].events);
            }
        }
        fireTimers();
        serviceReady();
        std::vector<Work> works;
        works.swap(m_deferred);
        for (Work& work : works)
            work();
    }
}

int Engine::nextTimeout() const
{
    if (m_timers.empty())
        return -1;
    const auto left = m_timers.begin()->first.first - EpollClock::now();
    if (left <= EpollClock::duration::zero())
        return 0;
    return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

quint64 Engine::after(std::chrono::milliseconds delay, Work work)
{
    const quint64 id = m_nextId++;
    const EpollClock::time_point due = EpollClock::now() + delay;
    m_timers.emplace(std::pair(due, id), std::move(work));
    m_timerDue.emplace(id, due);
    return id;
}

void Engine::cancelTimer(quint64 timer)
{
    const auto due = m_timerDue.find(timer);
    if (due == m_timerDue.end())
        return;
    m_timers.erase(std::pair(due->second, timer));
    m_timerDue.erase(due);
}

void Engine::fireTimers()
{
    const EpollClock::time_point now = EpollClock::now();
    while (!m_timers.empty() && m_timers.begin()->first.first <= now) {
        auto first = m_timers.begin();
        m_timerDue.erase(first->first.second);
        defer(std::move(first->second));
        m_timers.erase(first);
    }
}

void Engine::offLoop(std::function<Work()> work)
{
    m_lookUps([box = m_postBox, work = std::move(work)] { box->post(work()); });
}

quint64 Engine::enrol(const std::shared_ptr<Socket>& socket)
{
    socket->engine = this;
    socket->id = m_nextId++;
    m_sockets.emplace(socket->id, socket);
    return socket->id;
}

// While the sender's thread writes a stream, the loop has no use for its
// room: every ack the peer sends would wake the loop for nothing.
void Engine::watchWrites(StreamSocket& stream, bool writes)
{
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET | (writes ? quint32(EPOLLOUT) : 0u);
    event.data.u64 = stream.id;
    ::epoll_ctl(m_epoll.get(), EPOLL_CTL_MOD, stream.descriptor.get(), &event);
}

// A low-water mark: epoll tells of a feeder's bytes only once there are
// this many (or the end), and a read finding fewer waits for that.
void Engine::waitForMore(StreamSocket& stream, bool more)
{
    if (stream.waitsForMore == more || !stream.descriptor.isValid())
        return;
    const int least = more ? fullerPiecesFrom : 1;
    ::setsockopt(stream.descriptor.get(), SOL_SOCKET, SO_RCVLOWAT, &least, sizeof least);
    stream.waitsForMore = more;
}

bool Engine::fewQueued(const StreamSocket& stream)
{
    int queued = 0;
    if (::ioctl(stream.descriptor.get(), FIONREAD, &queued) != 0)
        return false;
    return queued < fullerPiecesFrom && queued < stream.holdMost;
}

bool Engine::watch(Socket& socket)
{
    epoll_event event{};
    event.events = socket.kind == Socket::Kind::listener ? EPOLLIN | EPOLLET
                                                         : EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    event.data.u64 = socket.id;
    return ::epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, socket.descriptor.get(), &event) == 0;
}

void Engine::forget(Socket& socket)
{
    m_sockets.erase(socket.id);
    // Closing drops it from epoll; an event already taken finds no id.
    socket.descriptor.reset();
}

void Engine::schedule(const std::shared_ptr<StreamSocket>& stream)
{
    if (stream->queued)
        return;
    stream->queued = true;
    m_ready.push_back(stream);
}

void Engine::notifyState(const std::shared_ptr<StreamSocket>& stream, ProxyStream::State state, int error)
{
    defer([weak = std::weak_ptr(stream), state, error] {
        const std::shared_ptr<StreamSocket> stream = weak.lock();
        if (!stream || !stream->stateHandler)
            return;
        const ProxyStream::StateHandler handler = stream->stateHandler;
        handler(state, error);
    });
}

void Engine::handleEvent(quint64 id, quint32 events)
{
    const auto found = m_sockets.find(id);
    if (found == m_sockets.end())
        return;
    const std::shared_ptr<Socket> socket = found->second.lock();
    if (!socket)
        return;
    if (socket->kind == Socket::Kind::listener) {
        acceptAll(std::static_pointer_cast<ListenerSocket>(socket));
        return;
    }
    const auto stream = std::static_pointer_cast<StreamSocket>(socket);
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))
        stream->readable = true;
    if (events & (EPOLLOUT | EPOLLHUP | EPOLLERR))
        stream->writable = true;
    schedule(stream);
}

void Engine::serviceReady()
{
    std::vector<std::shared_ptr<StreamSocket>> ready;
    ready.swap(m_ready);
    for (const std::shared_ptr<StreamSocket>& stream : ready) {
        stream->queued = false;
        service(stream);
    }
}

void Engine::service(const std::shared_ptr<StreamSocket>& stream)
{
    if (stream->phase == StreamSocket::Phase::connecting) {
        if (stream->writable)
            finishConnecting(stream);
        return;
    }
    if (stream->phase != StreamSocket::Phase::open)
        return;
    if (!stream->sending.empty() && stream->writable)
        flushSends(stream);
    if (stream->phase != StreamSocket::Phase::open || !stream->readable)
        return;
    if (stream->reading)
        read(stream);
    else if (stream->holding)
        takeHeld(stream);
}

void Engine::receive(const std::shared_ptr<StreamSocket>& stream, ProxyStream::ReadHandler handler)
{
    if (stream->phase == StreamSocket::Phase::closed) {
        defer([handler = std::move(handler)] { handler({{}, false, ECANCELED}); });
        return;
    }
    stream->reading = std::move(handler);
    if (stream->phase == StreamSocket::Phase::open && stream->readable)
        schedule(stream);
}

void Engine::read(const std::shared_ptr<StreamSocket>& stream)
{
    for (;;) {
        const ssize_t count = ::recv(stream->descriptor.get(), m_readBuffer.get(), ProxyStream::largestRead, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            stream->readable = false;
            return;
        }
        const ProxyStream::ReadHandler handler = std::exchange(stream->reading, nullptr);
        if (count > 0)
            handler({QByteArrayView(m_readBuffer.get(), count), false, 0});
        else if (count == 0)
            handler({{}, true, 0});
        else
            handler({{}, false, errno});
        return;
    }
}

void Engine::hold(const std::shared_ptr<StreamSocket>& stream, qint64 most, ProxyStream::HoldHandler handler)
{
    if (stream->phase == StreamSocket::Phase::closed) {
        defer([handler = std::move(handler)] { handler({0, false, ECANCELED}); });
        return;
    }
    stream->holding = std::move(handler);
    stream->holdMost = std::clamp<qint64>(most, 1, ProxyStream::largestHold);
    if (stream->phase == StreamSocket::Phase::open && stream->readable)
        schedule(stream);
}

QByteArray Engine::lendHoldBuffer()
{
    if (m_spareHoldBuffers.empty())
        return QByteArray(qsizetype(ProxyStream::largestHold), Qt::Uninitialized);
    QByteArray buffer = std::move(m_spareHoldBuffers.back());
    m_spareHoldBuffers.pop_back();
    buffer.resize(qsizetype(ProxyStream::largestHold));
    return buffer;
}

void Engine::giveBackHoldBuffer(QByteArray buffer)
{
    if (m_spareHoldBuffers.size() < sparesWhilePassing && buffer.capacity() >= ProxyStream::largestHold)
        m_spareHoldBuffers.push_back(std::move(buffer));
    if (m_spareHoldBuffers.size() > spareHoldBuffers && m_spareTrim == 0)
        m_spareTrim = after(spareTrimDelay, [this] { trimSpares(); });
}

void Engine::trimSpares()
{
    m_spareTrim = 0;
    if (m_aside > 0) {
        m_spareTrim = after(spareTrimDelay, [this] { trimSpares(); });
        return;
    }
    if (m_spareHoldBuffers.size() > spareHoldBuffers)
        m_spareHoldBuffers.resize(spareHoldBuffers);
}

// Held bytes are read in pieces of up to largestHold, far larger than a
// read: splice(2) would spare the copies but moves 4 KiB pages one by one
// through the pipe and into the outgoing socket's buffer, which costs the
// kernel more than copying the same bytes in two calls.
void Engine::takeHeld(const std::shared_ptr<StreamSocket>& stream)
{
    if (!stream->held.isEmpty())
        return;
    // Its next edge comes with the fuller piece, or the wait ends when what
    // it fed has gone out.
    if (stream->waitsForMore && fewQueued(*stream)) {
        stream->readable = false;
        return;
    }
    QByteArray buffer = lendHoldBuffer();
    for (;;) {
        const ssize_t count = ::recv(stream->descriptor.get(), buffer.data(),
                                     size_t(std::min<qint64>(stream->holdMost, buffer.size())), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            stream->readable = false;
            giveBackHoldBuffer(std::move(buffer));
            return;
        }
        const int error = count < 0 ? errno : 0;
        const ProxyStream::HoldHandler handler = std::exchange(stream->holding, nullptr);
        if (count > 0) {
            buffer.resize(count);
            stream->held = std::move(buffer);
            handler({count, false, 0});
            return;
        }
        giveBackHoldBuffer(std::move(buffer));
        handler({0, count == 0, error});
        return;
    }
}

void Engine::sendHeld(const std::shared_ptr<StreamSocket>& stream, const std::shared_ptr<StreamSocket>& from,
                      qint64 count, ProxyStream::SendHandler handler)
{
    QByteArray bytes = std::exchange(from->held, {});
    stream->feeder = from;
    if (count < bytes.size())
        bytes.truncate(qsizetype(count));
    // The source may take its next bytes while these are on their way.
    if (from->holding && from->readable && from->phase == StreamSocket::Phase::open)
        schedule(from);
    const QByteArrayView view(bytes);
    startSending(stream, {std::move(bytes), 0, false, std::move(handler), true}, view);
}

void Engine::send(const std::shared_ptr<StreamSocket>& stream, QByteArrayView bytes, bool final,
                  ProxyStream::SendHandler handler)
{
    startSending(stream, {{}, 0, final, std::move(handler), false}, bytes);
}

// Sends at once what the socket takes; the rest waits its turn, plain bytes
// copied since the caller's are only lent.
void Engine::startSending(const std::shared_ptr<StreamSocket>& stream, PendingSend pending, QByteArrayView bytes)
{
    if (stream->phase == StreamSocket::Phase::closed) {
        defer([handler = std::move(pending.handler)] { handler(ECANCELED); });
        return;
    }
    const bool next = stream->phase == StreamSocket::Phase::open && stream->sending.empty();
    if (next && goesAside(*stream, pending)) {
        sendAside(stream, std::move(pending));
        return;
    }
    if (next && stream->writable && stream->aside == 0) {
        switch (push(*stream, pending, bytes)) {
        case Pushed::all:
            if (pending.lent)
                giveBackHoldBuffer(std::move(pending.bytes));
            defer([handler = std::move(pending.handler)] { handler(0); });
            return;
        case Pushed::failed:
            defer([handler = std::move(pending.handler), error = errno] { handler(error); });
            return;
        case Pushed::blocked:
            break;
        }
    }
    if (!pending.lent) {
        pending.bytes = bytes.sliced(pending.sent).toByteArray();
        pending.sent = 0;
    }
    stream->sending.push_back(std::move(pending));
    if (stream->phase == StreamSocket::Phase::open && stream->writable && stream->aside == 0)
        schedule(stream);
}

// Writes on from where `pending` stands until all of it is out or the socket
// is full; `bytes` are its plain bytes. Failed leaves the cause in errno.
Engine::Pushed Engine::push(StreamSocket& stream, PendingSend& pending, QByteArrayView bytes)
{
    const Pushed pushed = SocketPush::push(stream.descriptor.get(), bytes, pending.sent);
    if (pushed == Pushed::blocked)
        stream.writable = false;
    if (pushed != Pushed::all)
        return pushed;
    if (pending.final)
        ::shutdown(stream.descriptor.get(), SHUT_WR);
    return Pushed::all;
}

void Engine::flushSends(const std::shared_ptr<StreamSocket>& stream)
{
    while (!stream->sending.empty()) {
        PendingSend& pending = stream->sending.front();
        if (goesAside(*stream, pending)) {
            PendingSend aside = std::move(pending);
            stream->sending.pop_front();
            sendAside(stream, std::move(aside));
            continue;
        }
        if (stream->aside > 0)
            return;
        switch (push(*stream, pending, pending.bytes)) {
        case Pushed::blocked:
            return;
        case Pushed::failed:
            failSends(*stream, errno);
            return;
        case Pushed::all:
            break;
        }
        if (pending.lent)
            giveBackHoldBuffer(std::move(pending.bytes));
        defer([handler = std::move(pending.handler)] { handler(0); });
        stream->sending.pop_front();
    }
}

bool Engine::goesAside(const StreamSocket& stream, const PendingSend& pending)
{
    return pending.lent && pending.bytes.size() - pending.sent >= sentAsideFrom && stream.aside < mostAside;
}

// The piece is as good as sent once the sender's thread has it, as bytes
// are once in the socket's buffer: the source may read its next while this
// one goes out, and what follows waits for it. A failure there shows in the
// stream's next send, as the kernel's would.
void Engine::sendAside(const std::shared_ptr<StreamSocket>& stream, PendingSend pending)
{
    if (stream->channel == 0)
        stream->channel = m_sender.open(stream->descriptor.get());
    if (stream->channel == 0) {
        defer([handler = std::move(pending.handler), error = errno] { handler(error); });
        return;
    }
    ++m_aside;
    if (stream->aside++ == 0)
        watchWrites(*stream, false);
    if (const std::shared_ptr<StreamSocket> feeder = stream->feeder.lock())
        waitForMore(*feeder, true);
    m_sender.send(
        stream->channel, std::move(pending.bytes), pending.sent,
        [box = m_postBox, weak = std::weak_ptr(stream), this](QByteArray buffer, int) {
            box->post([this, weak, buffer = std::move(buffer)]() mutable { sentAside(weak, std::move(buffer)); });
        });
    defer([handler = std::move(pending.handler)] { handler(0); });
}

// What it fed has gone out: the feeder reads what it has, however little.
void Engine::stopWaitingForMore(const std::shared_ptr<StreamSocket>& feeder)
{
    if (!feeder || !feeder->waitsForMore || feeder->phase != StreamSocket::Phase::open)
        return;
    waitForMore(*feeder, false);
    // Bytes that came meanwhile, short of the mark, gave no edge; TCP
    // gives one as the mark goes down, but the loop need not count on it.
    feeder->readable = true;
    if (feeder->holding || feeder->reading)
        schedule(feeder);
}

void Engine::sentAside(const std::weak_ptr<StreamSocket>& weak, QByteArray buffer)
{
    --m_aside;
    giveBackHoldBuffer(std::move(buffer));
    const std::shared_ptr<StreamSocket> stream = weak.lock();
    if (!stream || stream->phase != StreamSocket::Phase::open)
        return;
    if (--stream->aside == 0) {
        watchWrites(*stream, true);
        stopWaitingForMore(stream->feeder.lock());
    }
    // Room or not, a send tells; the loop's own edges may have come meanwhile.
    stream->writable = true;
    if (!stream->sending.empty())
        schedule(stream);
}

void Engine::failSends(StreamSocket& stream, int error)
{
    for (PendingSend& pending : stream.sending)
        defer([handler = std::move(pending.handler), error] { handler(error); });
    stream.sending.clear();
}

void Engine::close(StreamSocket& stream, bool notify)
{
    if (stream.phase == StreamSocket::Phase::closed)
        return;
    stream.phase = StreamSocket::Phase::closed;
    cancelTimer(std::exchange(stream.deadline, 0));
    // What the caller was told is sent goes out before the socket closes.
    if (const quint64 channel = std::exchange(stream.channel, 0))
        m_sender.letGo(channel);
    forget(stream);
    ProxyStream::ReadHandler reading = std::exchange(stream.reading, nullptr);
    ProxyStream::HoldHandler holding = std::exchange(stream.holding, nullptr);
    ProxyStream::StateHandler state = std::exchange(stream.stateHandler, nullptr);
    std::deque<PendingSend> sending = std::exchange(stream.sending, {});
    stream.held = QByteArray();
    if (!notify)
        return;
    if (reading)
        defer([reading = std::move(reading)] { reading({{}, false, ECANCELED}); });
    if (holding)
        defer([holding = std::move(holding)] { holding({0, false, ECANCELED}); });
    for (PendingSend& pending : sending)
        defer([handler = std::move(pending.handler)] { handler(ECANCELED); });
    if (state)
        defer([state = std::move(state)] { state(ProxyStream::State::cancelled, 0); });
}

std::unique_ptr<ProxyStream> Engine::connect(const QList<QByteArray>& addresses, quint16 port)
{
    auto stream = std::make_shared<StreamSocket>();
    stream->phase = StreamSocket::Phase::connecting;
    stream->addresses = addresses;
    stream->port = port;
    enrol(stream);
    stream->deadline = after(connectDeadline, [this, weak = std::weak_ptr(stream)] {
        const std::shared_ptr<StreamSocket> stream = weak.lock();
        if (stream && stream->phase == StreamSocket::Phase::connecting) {
            stream->deadline = 0;
            failConnecting(stream, ETIMEDOUT);
        }
    });
    tryNextAddress(stream);
    return std::make_unique<EpollProxyStream>(stream);
}

void Engine::tryNextAddress(const std::shared_ptr<StreamSocket>& stream)
{
    while (stream->nextAddress < stream->addresses.size()) {
        const QByteArray& address = stream->addresses.at(stream->nextAddress++);
        sockaddr_storage target{};
        const socklen_t length = socketAddress(address, stream->port, target);
        if (length == 0) {
            stream->lastError = EAFNOSUPPORT;
            continue;
        }
        Base::FileDescriptor descriptor(::socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!descriptor.isValid()) {
            stream->lastError = errno;
            continue;
        }
        sendWithoutDelay(descriptor.get());
        const int connected = ::connect(descriptor.get(), reinterpret_cast<const sockaddr*>(&target), length);
        if (connected != 0 && errno != EINPROGRESS) {
            stream->lastError = errno;
            continue;
        }
        stream->descriptor = std::move(descriptor);
        stream->remote = {address, stream->port};
        stream->local.reset();
        stream->readable = false;
        stream->writable = connected == 0;
        if (!watch(*stream)) {
            stream->lastError = errno;
            stream->descriptor.reset();
            continue;
        }
        if (connected == 0)
            schedule(stream);
        return;
    }
    failConnecting(stream, stream->lastError);
}

void Engine::finishConnecting(const std::shared_ptr<StreamSocket>& stream)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(stream->descriptor.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        stream->lastError = error;
        stream->descriptor.reset();
        tryNextAddress(stream);
        return;
    }
    stream->phase = StreamSocket::Phase::open;
    cancelTimer(std::exchange(stream->deadline, 0));
    notifyState(stream, ProxyStream::State::ready, 0);
    if (stream->readable)
        schedule(stream);
}

void Engine::failConnecting(const std::shared_ptr<StreamSocket>& stream, int error)
{
    stream->phase = StreamSocket::Phase::closed;
    cancelTimer(std::exchange(stream->deadline, 0));
    forget(*stream);
    notifyState(stream, ProxyStream::State::failed, error);
}

ProxyEventLoop::Listening Engine::listen(quint16 port, Accepted accepted)
{
    Base::FileDescriptor descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!descriptor.isValid())
        return {nullptr, errno};
    const int one = 1;
    ::setsockopt(descriptor.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(descriptor.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(descriptor.get(), SOMAXCONN) != 0
        || ::getsockname(descriptor.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {nullptr, errno};
    auto listener = std::make_shared<ListenerSocket>();
    listener->descriptor = std::move(descriptor);
    listener->accepted = std::move(accepted);
    listener->port = ntohs(address.sin_port);
    enrol(listener);
    if (!watch(*listener)) {
        const int error = errno;
        forget(*listener);
        return {nullptr, error};
    }
    return {std::make_unique<EpollProxyListener>(listener), 0};
}

void Engine::acceptAll(const std::shared_ptr<ListenerSocket>& listener)
{
    while (!listener->paused && listener->descriptor.isValid()) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int descriptor = ::accept4(listener->descriptor.get(), reinterpret_cast<sockaddr*>(&address), &length,
                                         SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: what waits stays in the backlog until some close.
                listener->paused = true;
                listener->resume = after(acceptPause, [this, weak = std::weak_ptr(listener)] {
                    if (const std::shared_ptr<ListenerSocket> listener = weak.lock()) {
                        listener->paused = false;
                        listener->resume = 0;
                        acceptAll(listener);
                    }
                });
            }
            return;
        }
        sendWithoutDelay(descriptor);
        auto stream = std::make_shared<StreamSocket>();
        stream->descriptor.reset(descriptor);
        stream->remote = endpointOf(address);
        stream->writable = true;
        enrol(stream);
        if (!watch(*stream)) {
            forget(*stream);
            continue;
        }
        // A copy: the handler may drop the listener, and with it the original.
        const Accepted accepted = listener->accepted;
        accepted(std::make_unique<EpollProxyStream>(stream));
    }
}

void Engine::close(ListenerSocket& listener)
{
    cancelTimer(std::exchange(listener.resume, 0));
    forget(listener);
    listener.accepted = nullptr;
}

EpollProxyLoop::EpollProxyLoop(QString label, LookUps lookUps)
    : m_engine(std::make_unique<Engine>(std::move(label), std::move(lookUps)))
{
}

EpollProxyLoop::~EpollProxyLoop() = default;

void EpollProxyLoop::post(Work work)
{
    m_engine->post(std::move(work));
}

ProxyEventLoop::Listening EpollProxyLoop::listen(quint16 port, Accepted accepted)
{
    return m_engine->listen(port, std::move(accepted));
}

std::unique_ptr<ProxyStream> EpollProxyLoop::connect(const QList<QByteArray>& addresses, quint16 port)
{
    return m_engine->connect(addresses, port);
}

void EpollProxyLoop::offLoop(std::function<Work()> work)
{
    m_engine->offLoop(std::move(work));
}

quint64 EpollProxyLoop::after(std::chrono::milliseconds delay, Work work)
{
    return m_engine->after(delay, std::move(work));
}

void EpollProxyLoop::cancelTimer(quint64 timer)
{
    m_engine->cancelTimer(timer);
}

std::chrono::steady_clock::time_point EpollProxyLoop::now() const
{
    return EpollClock::now();
}

} // namespace Platform::Linux
