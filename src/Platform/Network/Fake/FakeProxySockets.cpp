#include "Platform/Network/Fake/FakeProxySockets.h"

#include "Platform/Network/Proxy/ProxyEventLoop.h"
#include "Platform/Network/Proxy/ProxyListener.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <QMutex>

#include <algorithm>

#include <map>

namespace Platform::Fake {

namespace {

using Work = ProxyEventLoop::Work;

const QByteArray fakeLoopback = SocketEndpoint::addressFrom(QStringLiteral("127.0.0.1"));

} // namespace

struct FakeProxyPeer::Connection {
    QByteArray toProxy;
    bool toProxyEnded = false;
    int error = 0;
    QByteArray toPeer;
    bool toPeerEnded = false;
    bool proxyClosed = false;
    SocketEndpoint proxyEnd;
    SocketEndpoint peerEnd;
};

struct FakeLoopState;

struct FakeStreamState {
    enum class Phase { connecting, open, closed };

    FakeLoopState* loop = nullptr; // none once the loop has gone
    Phase phase = Phase::open;
    std::shared_ptr<FakeProxyPeer::Connection> connection;
    ProxyStream::ReadHandler reading;
    ProxyStream::HoldHandler holding;
    qint64 holdMost = 0;
    QByteArray held;
    ProxyStream::StateHandler stateHandler;
    quint64 deadline = 0;
};

struct FakeListenerState {
    FakeLoopState* loop = nullptr;
    quint16 port = 0;
    ProxyEventLoop::Accepted accepted;
};

struct FakeProxySockets::Network {
    struct Origin {
        Answer answer = Answer::accept;
        int error = 0;
        QList<std::shared_ptr<FakeProxyPeer>> accepted;
    };

    FakeProxySockets* sockets = nullptr;
    std::map<quint16, std::weak_ptr<FakeListenerState>> listeners;
    std::map<std::pair<QByteArray, quint16>, Origin> origins;
    std::vector<std::weak_ptr<FakeLoopState>> loops;
    std::chrono::milliseconds now{0};
    quint16 nextListenPort = 40000;
    quint16 nextClientPort = 50000;
    quint64 nextTimer = 1;
};

struct FakeLoopState {
    FakeProxySockets::Network* network = nullptr;
    QMutex mutex; // posts may come from any thread
    std::vector<Work> posted;
    std::vector<std::function<Work()>> offLoop;
    std::vector<Work> deferred;
    std::map<std::pair<std::chrono::milliseconds, quint64>, Work> timers;
    std::vector<std::weak_ptr<FakeStreamState>> streams;

    // One round of everything waiting; whether anything happened.
    bool step();
    void read(FakeStreamState& stream);
    void hold(FakeStreamState& stream);
    void fireTimers();
    void notifyState(const std::shared_ptr<FakeStreamState>& stream, ProxyStream::State state, int error)
    {
        deferred.push_back([weak = std::weak_ptr(stream), state, error] {
            const std::shared_ptr<FakeStreamState> stream = weak.lock();
            if (stream && stream->stateHandler) {
                const ProxyStream::StateHandler handler = stream->stateHandler;
                handler(state, error);
            }
        });
    }
    void close(FakeStreamState& stream, bool notify)
    {
        if (stream.phase == FakeStreamState::Phase::closed)
            return;
        stream.phase = FakeStreamState::Phase::closed;
        cancelTimer(std::exchange(stream.deadline, 0));
        if (stream.connection)
            stream.connection->proxyClosed = true;
        ProxyStream::ReadHandler reading = std::exchange(stream.reading, nullptr);
        ProxyStream::HoldHandler holding = std::exchange(stream.holding, nullptr);
        ProxyStream::StateHandler state = std::exchange(stream.stateHandler, nullptr);
        if (!notify)
            return;
        if (reading)
            deferred.push_back([reading] { reading({{}, false, ECANCELED}); });
        if (holding)
            deferred.push_back([holding] { holding({0, false, ECANCELED}); });
        if (state)
            deferred.push_back([state] { state(ProxyStream::State::cancelled, 0); });
    }
    // A client the test opened, accepted on this loop.
    void accept(const std::shared_ptr<FakeListenerState>& listener,
                std::shared_ptr<FakeProxyPeer::Connection> connection);
    quint64 after(std::chrono::milliseconds delay, Work work)
    {
        const quint64 id = network->nextTimer++;
        timers.emplace(std::pair(network->now + delay, id), std::move(work));
        return id;
    }
    void cancelTimer(quint64 timer)
    {
        for (auto at = timers.begin(); at != timers.end(); ++at) {
            if (at->first.second == timer) {
                timers.erase(at);
                return;
            }
        }
    }
};

namespace {

class FakeStream final : public ProxyStream {
public:
    explicit FakeStream(std::shared_ptr<FakeStreamState> state)
        : m_state(std::move(state))
    {
    }
    ~FakeStream() override
    {
        if (m_state->loop)
            m_state->loop->close(*m_state, false);
    }

    void setStateHandler(StateHandler handler) override { m_state->stateHandler = std::move(handler); }

    void receive(ReadHandler handler) override
    {
        if (!m_state->loop)
            return;
        if (m_state->phase == FakeStreamState::Phase::closed) {
            m_state->loop->deferred.push_back([handler] { handler({{}, false, ECANCELED}); });
            return;
        }
        m_state->reading = std::move(handler);
    }

    void hold(qint64 most, HoldHandler handler) override
    {
        if (!m_state->loop)
            return;
        if (m_state->phase == FakeStreamState::Phase::closed) {
            m_state->loop->deferred.push_back([handler] { handler({0, false, ECANCELED}); });
            return;
        }
        m_state->holding = std::move(handler);
        m_state->holdMost = std::clamp<qint64>(most, 1, largestHold);
    }

    void send(QByteArrayView bytes, bool final, SendHandler handler) override
    {
        if (!m_state->loop)
            return;
        const auto& connection = m_state->connection;
        int error = 0;
        if (m_state->phase != FakeStreamState::Phase::open)
            error = ECANCELED;
        else if (connection->error != 0)
            error = EPIPE;
        if (error == 0) {
            connection->toPeer.append(bytes.data(), bytes.size());
            connection->toPeerEnded = connection->toPeerEnded || final;
        }
        m_state->loop->deferred.push_back([handler, error] { handler(error); });
    }

    void sendHeld(ProxyStream& from, qint64 count, SendHandler handler) override
    {
        FakeStreamState& source = *static_cast<FakeStream&>(from).m_state;
        const QByteArray bytes = source.held.left(count);
        source.held.remove(0, bytes.size());
        if (m_state->loop && m_state->phase == FakeStreamState::Phase::open && m_state->connection
            && m_state->connection->error == 0)
            m_state->loop->network->sockets->heldBytes += bytes.size();
        send(bytes, false, std::move(handler));
    }

    void cancel() override
    {
        if (m_state->loop)
            m_state->loop->close(*m_state, true);
    }

    SocketEndpoint localEndpoint() const override
    {
        return m_state->connection ? m_state->connection->proxyEnd : SocketEndpoint();
    }
    SocketEndpoint remoteEndpoint() const override
    {
        return m_state->connection ? m_state->connection->peerEnd : SocketEndpoint();
    }

private:
    std::shared_ptr<FakeStreamState> m_state;
};

class FakeListener final : public ProxyListener {
public:
    explicit FakeListener(std::shared_ptr<FakeListenerState> state)
        : m_state(std::move(state))
    {
    }
    ~FakeListener() override
    {
        if (m_state->loop)
            m_state->loop->network->listeners.erase(m_state->port);
        m_state->accepted = nullptr;
    }
    quint16 port() const override { return m_state->port; }

private:
    std::shared_ptr<FakeListenerState> m_state;
};

class FakeLoop final : public ProxyEventLoop {
public:
    explicit FakeLoop(FakeProxySockets::Network& network)
        : m_state(std::make_shared<FakeLoopState>())
    {
        m_state->network = &network;
        network.loops.push_back(m_state);
    }

    ~FakeLoop() override
    {
        for (const std::weak_ptr<FakeListenerState>& weak : m_listeners) {
            if (const std::shared_ptr<FakeListenerState> listener = weak.lock()) {
                m_state->network->listeners.erase(listener->port);
                listener->loop = nullptr;
                listener->accepted = nullptr;
            }
        }
        for (const std::weak_ptr<FakeStreamState>& weak : m_state->streams) {
            if (const std::shared_ptr<FakeStreamState> stream = weak.lock()) {
                stream->loop = nullptr;
                if (stream->connection)
                    stream->connection->proxyClosed = true;
                stream->reading = nullptr;
                stream->holding = nullptr;
                stream->stateHandler = nullptr;
            }
        }
        m_state->posted.clear();
        m_state->offLoop.clear();
        m_state->deferred.clear();
        m_state->timers.clear();
    }

    void post(Work work) override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->posted.push_back(std::move(work));
    }

    Listening listen(quint16 port, Accepted accepted) override
    {
        FakeProxySockets::Network& network = *m_state->network;
        if (network.sockets->listenError != 0)
            return {nullptr, network.sockets->listenError};
        if (port == 0)
            port = network.nextListenPort++;
        if (network.sockets->portsInUse.contains(port)
            || (network.listeners.count(port) && !network.listeners[port].expired()))
            return {nullptr, EADDRINUSE};
        auto listener = std::make_shared<FakeListenerState>();
        listener->loop = m_state.get();
        listener->port = port;
        listener->accepted = std::move(accepted);
        network.listeners[port] = listener;
        m_listeners.push_back(listener);
        return {std::make_unique<FakeListener>(listener), 0};
    }

    std::unique_ptr<ProxyStream> connect(const QList<QByteArray>& addresses, quint16 port) override
    {
        auto stream = std::make_shared<FakeStreamState>();
        stream->loop = m_state.get();
        stream->phase = FakeStreamState::Phase::connecting;
        m_state->streams.push_back(stream);
        FakeLoopState* loop = m_state.get();
        stream->deadline = loop->after(connectDeadline, [loop, weak = std::weak_ptr(stream)] {
            const std::shared_ptr<FakeStreamState> stream = weak.lock();
            if (stream && stream->phase == FakeStreamState::Phase::connecting) {
                stream->phase = FakeStreamState::Phase::closed;
                stream->deadline = 0;
                loop->notifyState(stream, ProxyStream::State::failed, ETIMEDOUT);
            }
        });
        int lastError = EHOSTUNREACH;
        for (const QByteArray& address : addresses) {
            auto origin = loop->network->origins.find(std::pair(address, port));
            if (origin == loop->network->origins.end()) {
                lastError = ECONNREFUSED;
                continue;
            }
            if (origin->second.answer == FakeProxySockets::Answer::refuse) {
                lastError = origin->second.error;
                continue;
            }
            if (origin->second.answer == FakeProxySockets::Answer::hold)
                return std::make_unique<FakeStream>(stream);
            auto connection = std::make_shared<FakeProxyPeer::Connection>();
            connection->peerEnd = {address, port};
            connection->proxyEnd = {fakeLoopback, loop->network->nextClientPort++};
            origin->second.accepted.append(std::make_shared<FakeProxyPeer>(connection));
            stream->connection = connection;
            stream->phase = FakeStreamState::Phase::open;
            loop->cancelTimer(std::exchange(stream->deadline, 0));
            loop->notifyState(stream, ProxyStream::State::ready, 0);
            return std::make_unique<FakeStream>(stream);
        }
        stream->phase = FakeStreamState::Phase::closed;
        loop->cancelTimer(std::exchange(stream->deadline, 0));
        loop->notifyState(stream, ProxyStream::State::failed, lastError);
        return std::make_unique<FakeStream>(stream);
    }

    void offLoop(std::function<Work()> work) override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->offLoop.push_back(std::move(work));
    }

    quint64 after(std::chrono::milliseconds delay, Work work) override { return m_state->after(delay, std::move(work)); }
    void cancelTimer(quint64 timer) override { m_state->cancelTimer(timer); }
    // The test's time, which moves only when it advances it.
    std::chrono::steady_clock::time_point now() const override
    {
        return std::chrono::steady_clock::time_point(m_state->network->now);
    }

private:
    std::shared_ptr<FakeLoopState> m_state;
    std::vector<std::weak_ptr<FakeListenerState>> m_listeners;
};

} // namespace

void FakeLoopState::accept(const std::shared_ptr<FakeListenerState>& listener,
                           std::shared_ptr<FakeProxyPeer::Connection> connection)
{
    auto stream = std::make_shared<FakeStreamState>();
    stream->loop = this;
    stream->connection = std::move(connection);
    streams.push_back(stream);
    deferred.push_back([weak = std::weak_ptr(listener), stream] {
        const std::shared_ptr<FakeListenerState> listener = weak.lock();
        if (listener && listener->accepted) {
            const ProxyEventLoop::Accepted accepted = listener->accepted;
            accepted(std::make_unique<FakeStream>(stream));
        }
    });
}

bool FakeLoopState::step()
{
    std::vector<Work> works;
    std::vector<std::function<Work()>> lookUps;
    {
        QMutexLocker lock(&mutex);
        works.swap(posted);
        lookUps.swap(offLoop);
    }
    for (std::function<Work()>& lookUp : lookUps)
        works.push_back(lookUp());
    std::vector<Work> later;
    later.swap(deferred);
    for (Work& work : later)
        works.push_back(std::move(work));
    bool happened = !works.empty();
    for (Work& work : works)
        work();
    // Reads and holds.
    std::vector<std::shared_ptr<FakeStreamState>> live;
    for (const std::weak_ptr<FakeStreamState>& weak : streams) {
        if (std::shared_ptr<FakeStreamState> stream = weak.lock())
            live.push_back(std::move(stream));
    }
    streams.assign(live.cbegin(), live.cend());
    for (const std::shared_ptr<FakeStreamState>& stream : live) {
        if (stream->phase != FakeStreamState::Phase::open || !stream->connection
            || (!stream->reading && (!stream->holding || !stream->held.isEmpty())))
            continue;
        FakeProxyPeer::Connection& connection = *stream->connection;
        if (connection.toProxy.isEmpty() && !connection.toProxyEnded && connection.error == 0)
            continue;
        happened = true;
        if (stream->reading)
            read(*stream);
        else
            hold(*stream);
    }
    return happened;
}

// Bytes first, then a break or the end.
void FakeLoopState::read(FakeStreamState& stream)
{
    FakeProxyPeer::Connection& connection = *stream.connection;
    const ProxyStream::ReadHandler handler = std::exchange(stream.reading, nullptr);
    if (!connection.toProxy.isEmpty()) {
        const QByteArray bytes = connection.toProxy.left(ProxyStream::largestRead);
        connection.toProxy.remove(0, bytes.size());
        handler({bytes, false, 0});
    } else if (connection.error != 0) {
        handler({{}, false, connection.error});
    } else {
        handler({{}, true, 0});
    }
}

void FakeLoopState::hold(FakeStreamState& stream)
{
    FakeProxyPeer::Connection& connection = *stream.connection;
    const ProxyStream::HoldHandler handler = std::exchange(stream.holding, nullptr);
    if (!connection.toProxy.isEmpty()) {
        stream.held = connection.toProxy.left(stream.holdMost);
        connection.toProxy.remove(0, stream.held.size());
        handler({stream.held.size(), false, 0});
    } else if (connection.error != 0) {
        handler({0, false, connection.error});
    } else {
        handler({0, true, 0});
    }
}

void FakeLoopState::fireTimers()
{
    while (!timers.empty() && timers.begin()->first.first <= network->now) {
        Work work = std::move(timers.begin()->second);
        timers.erase(timers.begin());
        deferred.push_back(std::move(work));
    }
}

FakeProxyPeer::FakeProxyPeer(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

void FakeProxyPeer::write(const QByteArray& bytes)
{
    m_connection->toProxy.append(bytes);
}

void FakeProxyPeer::closeWrite()
{
    m_connection->toProxyEnded = true;
}

void FakeProxyPeer::reset(int error)
{
    m_connection->error = error;
}

QByteArray FakeProxyPeer::received() const
{
    return m_connection->toPeer;
}

bool FakeProxyPeer::isEnded() const
{
    return m_connection->toPeerEnded;
}

bool FakeProxyPeer::isClosed() const
{
    return m_connection->proxyClosed;
}

SocketEndpoint FakeProxyPeer::endpoint() const
{
    return m_connection->peerEnd;
}

FakeProxySockets::FakeProxySockets()
    : m_network(std::make_shared<Network>())
{
    m_network->sockets = this;
}

FakeProxySockets::~FakeProxySockets() = default;

std::unique_ptr<ProxyEventLoop> FakeProxySockets::makeLoop()
{
    return std::make_unique<FakeLoop>(*m_network);
}

QList<QByteArray> FakeProxySockets::resolve(const QString& host)
{
    ++resolutions;
    QList<QByteArray> addresses;
    for (const QString& address : names.value(host))
        addresses.append(SocketEndpoint::addressFrom(address));
    return addresses;
}

void FakeProxySockets::serve(const QString& address, quint16 port, Answer answer, int error)
{
    Network::Origin& origin = m_network->origins[std::pair(SocketEndpoint::addressFrom(address), port)];
    origin.answer = answer;
    origin.error = error;
}

QList<std::shared_ptr<FakeProxyPeer>> FakeProxySockets::accepted(const QString& address, quint16 port) const
{
    const auto origin = m_network->origins.find(std::pair(SocketEndpoint::addressFrom(address), port));
    return origin == m_network->origins.end() ? QList<std::shared_ptr<FakeProxyPeer>>() : origin->second.accepted;
}

std::shared_ptr<FakeProxyPeer> FakeProxySockets::connectClient(quint16 port, quint16 fromPort)
{
    const auto found = m_network->listeners.find(port);
    const std::shared_ptr<FakeListenerState> listener =
        found == m_network->listeners.end() ? nullptr : found->second.lock();
    if (!listener || !listener->loop)
        return nullptr;
    auto connection = std::make_shared<FakeProxyPeer::Connection>();
    connection->proxyEnd = {fakeLoopback, port};
    connection->peerEnd = {fakeLoopback, fromPort != 0 ? fromPort : m_network->nextClientPort++};
    listener->loop->accept(listener, connection);
    return std::make_shared<FakeProxyPeer>(connection);
}

void FakeProxySockets::run()
{
    for (bool happened = true; happened;) {
        happened = false;
        for (const std::weak_ptr<FakeLoopState>& weak : std::vector(m_network->loops)) {
            if (const std::shared_ptr<FakeLoopState> loop = weak.lock())
                happened = loop->step() || happened;
        }
    }
}

void FakeProxySockets::advance(std::chrono::milliseconds time)
{
    m_network->now += time;
    for (const std::weak_ptr<FakeLoopState>& weak : std::vector(m_network->loops)) {
        if (const std::shared_ptr<FakeLoopState> loop = weak.lock())
            loop->fireTimers();
    }
    run();
}

} // namespace Platform::Fake
