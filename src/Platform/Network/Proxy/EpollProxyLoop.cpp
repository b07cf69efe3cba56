#include "Platform/Network/Proxy/EpollProxyLoop.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Threads/ThreadName.h"
#include "Platform/Network/Proxy/ProxyListener.h"
#include "Platform/Network/Proxy/ProxyStream.h"
#include "Platform/Network/Proxy/SocketPush.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <pthread.h>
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
// Pipes kept for the next streams that hold bytes: one for each way of a
// transfer. An empty pipe holds no pages.
constexpr size_t sparePipes = 2;
// Rounds of work a turn of the loop runs before it looks at the sockets again.
constexpr int localPasses = 4;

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

// Where the system's congestion control paces (as some choose to), every
// burst a sender makes waits on a timer; between two sockets of this
// machine nothing queues for pacing to spare, and the timers took a fifth
// of the loop's time in a large transfer. Reno, which users may ask for
// unless the machine's allowed list leaves it out, does not pace; a refusal
// keeps the system's choice.
void sendUnpaced(int descriptor)
{
    static constexpr char reno[] = "reno";
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_CONGESTION, reno, sizeof reno - 1);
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

    // Held bytes wait in the kernel, spliced from one socket into a pipe
    // and from it into the other: they never cross into the proxy.
    struct HeldPipe {
        Base::FileDescriptor out; // the read end
        Base::FileDescriptor in;
        qint64 capacity = 0;
        qint64 count = 0; // bytes in it
        // False once bytes were left in it unsent: it is not lent again.
        bool reusable = true;
    };

    struct PendingSend {
        QByteArray bytes;
        qsizetype sent = 0;
        bool final = false;
        ProxyStream::SendHandler handler;
        // Held bytes in place of plain ones; the pipe is given back once they are out.
        std::optional<HeldPipe> pipe;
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
        // The peer closed or the connection broke: what is left to read ends in that.
        bool hungUp = false;
        bool queued = false;
        ProxyStream::ReadHandler reading;
        ProxyStream::HoldHandler holding;
        qint64 holdMost = 0;
        // Bytes taken in and not yet sent on, in a lent pipe.
        std::optional<HeldPipe> held;
        std::deque<PendingSend> sending;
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

    // From the loop's own thread, the work waits for the end of this turn
    // without the post box: no wake-up, no lock.
    void post(Work work)
    {
        if (std::this_thread::get_id() == m_thread.get_id())
            defer(std::move(work));
        else
            m_postBox->post(std::move(work));
    }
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
    void forget(Socket& socket);
    void schedule(const std::shared_ptr<StreamSocket>& stream);
    void notifyState(const std::shared_ptr<StreamSocket>& stream, ProxyStream::State state, int error);
    void handleEvent(quint64 id, quint32 events);
    void fireTimers();
    void serviceReady();
    void service(const std::shared_ptr<StreamSocket>& stream);
    void read(const std::shared_ptr<StreamSocket>& stream);
    void takeHeld(const std::shared_ptr<StreamSocket>& stream);
    std::optional<HeldPipe> lendPipe();
    void giveBackPipe(HeldPipe pipe);
    using Pushed = SocketPush::Outcome;
    void startSending(const std::shared_ptr<StreamSocket>& stream, PendingSend pending, QByteArrayView bytes);
    Pushed push(StreamSocket& stream, PendingSend& pending, QByteArrayView bytes);
    void flushSends(const std::shared_ptr<StreamSocket>& stream);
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
    // Only streams with bytes on the way hold a pipe, so that open tunnels
    // cost no descriptors; a few are kept for the next.
    std::vector<HeldPipe> m_sparePipes;
    quint64 m_nextId = 1;
    std::unordered_map<quint64, std::weak_ptr<Socket>> m_sockets;
    std::vector<std::shared_ptr<StreamSocket>> m_ready;
    std::vector<Work> m_deferred;
    std::map<std::pair<EpollClock::time_point, quint64>, Work> m_timers;
    std::unordered_map<quint64, EpollClock::time_point> m_timerDue;
    bool m_stopping = false;
    std::thread m_thread;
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
    // Splicing into a socket whose peer has gone raises SIGPIPE, as no flag
    // can ask it not to; blocked here, it only stays pending, and the splice
    // fails with EPIPE as a send would. It stays blocked for the thread's
    // life, so no process may be started from this thread: a child would
    // start with it blocked. (Base::ChildProcess clears every child's mask;
    // other ways of starting one need not.)
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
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
        // What the work leaves to do is done in the same turn, a few rounds
        // at most before the sockets are asked again.
        for (int pass = 0; pass < localPasses && (pass == 0 || !m_ready.empty() || !m_deferred.empty()); ++pass) {
            serviceReady();
            std::vector<Work> works;
            works.swap(m_deferred);
            for (Work& work : works)
                work();
        }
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
    if (events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR))
        stream->hungUp = true;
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
        // A read shorter than asked for took all there was: the next bytes
        // bring an event of their own, so no read need be tried for nothing
        // until then. The end of a peer that has hung up is still to be read.
        if (count > 0 && count < ProxyStream::largestRead && !stream->hungUp)
            stream->readable = false;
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

std::optional<Engine::HeldPipe> Engine::lendPipe()
{
    if (!m_sparePipes.empty()) {
        HeldPipe pipe = std::move(m_sparePipes.back());
        m_sparePipes.pop_back();
        return pipe;
    }
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return std::nullopt;
    HeldPipe pipe{Base::FileDescriptor(ends[0]), Base::FileDescriptor(ends[1])};
    // A hold takes what the pipe takes: its own 64 KiB passed a 1 GiB reply
    // as fast as 256 KiB did, and faster than a mebibyte.
    pipe.capacity = std::max(::fcntl(ends[1], F_GETPIPE_SZ), 4096);
    return pipe;
}

void Engine::giveBackPipe(HeldPipe pipe)
{
    if (pipe.reusable && pipe.count == 0 && m_sparePipes.size() < sparePipes)
        m_sparePipes.push_back(std::move(pipe));
}

void Engine::takeHeld(const std::shared_ptr<StreamSocket>& stream)
{
    if (stream->held)
        return;
    std::optional<HeldPipe> pipe = lendPipe();
    if (!pipe) {
        const ProxyStream::HoldHandler handler = std::exchange(stream->holding, nullptr);
        handler({0, false, errno});
        return;
    }
    for (;;) {
        const ssize_t count = ::splice(stream->descriptor.get(), nullptr, pipe->in.get(), nullptr,
                                       size_t(std::min(stream->holdMost, pipe->capacity)),
                                       SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            stream->readable = false;
            giveBackPipe(std::move(*pipe));
            return;
        }
        const int error = count < 0 ? errno : 0;
        const ProxyStream::HoldHandler handler = std::exchange(stream->holding, nullptr);
        if (count > 0) {
            pipe->count = count;
            stream->held = std::move(pipe);
            handler({count, false, 0});
            return;
        }
        giveBackPipe(std::move(*pipe));
        handler({0, count == 0, error});
        return;
    }
}

void Engine::sendHeld(const std::shared_ptr<StreamSocket>& stream, const std::shared_ptr<StreamSocket>& from,
                      qint64 count, ProxyStream::SendHandler handler)
{
    std::optional<HeldPipe> pipe = std::exchange(from->held, std::nullopt);
    // The source may take its next bytes, into another pipe, while these are on their way.
    if (from->holding && from->readable && from->phase == StreamSocket::Phase::open)
        schedule(from);
    if (!pipe || count <= 0) {
        if (pipe)
            giveBackPipe(std::move(*pipe));
        startSending(stream, {{}, 0, false, std::move(handler), std::nullopt}, {});
        return;
    }
    // Bytes held past what is sent on are dropped with the pipe.
    if (count < pipe->count) {
        pipe->count = count;
        pipe->reusable = false;
    }
    startSending(stream, {{}, 0, false, std::move(handler), std::move(pipe)}, {});
}

void Engine::send(const std::shared_ptr<StreamSocket>& stream, QByteArrayView bytes, bool final,
                  ProxyStream::SendHandler handler)
{
    startSending(stream, {{}, 0, final, std::move(handler), std::nullopt}, bytes);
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
    if (next && stream->writable) {
        switch (push(*stream, pending, bytes)) {
        case Pushed::all:
            if (pending.pipe)
                giveBackPipe(std::move(*pending.pipe));
            defer([handler = std::move(pending.handler)] { handler(0); });
            return;
        case Pushed::failed:
            defer([handler = std::move(pending.handler), error = errno] { handler(error); });
            return;
        case Pushed::blocked:
            break;
        }
    }
    if (!pending.pipe) {
        pending.bytes = bytes.sliced(pending.sent).toByteArray();
        pending.sent = 0;
    }
    stream->sending.push_back(std::move(pending));
    if (stream->phase == StreamSocket::Phase::open && stream->writable)
        schedule(stream);
}

// Writes on from where `pending` stands until all of it is out or the socket
// is full; `bytes` are its plain bytes. Failed leaves the cause in errno.
Engine::Pushed Engine::push(StreamSocket& stream, PendingSend& pending, QByteArrayView bytes)
{
    const Pushed pushed = pending.pipe
        ? SocketPush::pushFromPipe(pending.pipe->out.get(), stream.descriptor.get(), pending.pipe->count)
        : SocketPush::push(stream.descriptor.get(), bytes, pending.sent);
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
        switch (push(*stream, pending, pending.bytes)) {
        case Pushed::blocked:
            return;
        case Pushed::failed:
            failSends(*stream, errno);
            return;
        case Pushed::all:
            break;
        }
        if (pending.pipe)
            giveBackPipe(std::move(*pending.pipe));
        defer([handler = std::move(pending.handler)] { handler(0); });
        stream->sending.pop_front();
    }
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
    forget(stream);
    ProxyStream::ReadHandler reading = std::exchange(stream.reading, nullptr);
    ProxyStream::HoldHandler holding = std::exchange(stream.holding, nullptr);
    ProxyStream::StateHandler state = std::exchange(stream.stateHandler, nullptr);
    std::deque<PendingSend> sending = std::exchange(stream.sending, {});
    stream.held.reset();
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
        if (SocketEndpoint::isLoopback(address))
            sendUnpaced(descriptor.get());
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
    // Its clients are all on this machine; the streams it accepts inherit this.
    sendUnpaced(descriptor.get());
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
