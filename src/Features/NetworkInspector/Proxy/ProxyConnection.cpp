#include "Features/NetworkInspector/Proxy/ProxyConnection.h"

#include "Base/Log/Log.h"
#include "Base/SystemError.h"
#include "Features/NetworkInspector/Http/ForwardedHead.h"
#include "Features/NetworkInspector/Http/RequestDestination.h"
#include "Features/NetworkInspector/Proxy/DestinationAddresses.h"
#include "Features/NetworkInspector/Proxy/ProxyContext.h"
#include "Features/NetworkInspector/Proxy/ProxyTexts.h"
#include "Platform/Network/Proxy/ProxyEventLoop.h"
#include "Platform/Network/Proxy/ProxyStream.h"

namespace Features::NetworkInspector {

namespace {

using Platform::ProxyStream;
using Work = Platform::ProxyEventLoop::Work;

// Past this many upstreams still connecting to one destination, a CONNECT
// to it from this very process is taken for a loop.
constexpr int mostUpstreamsConnecting = 7;

} // namespace

ProxyConnection::ProxyConnection(std::shared_ptr<ProxyContext> context, std::unique_ptr<ProxyStream> client)
    : m_context(std::move(context))
    , m_client(std::move(client))
{
    m_relay.emplace(*m_context, *m_client, m_marks, static_cast<ProxyRelay::Owner&>(*this));
}

ProxyConnection::~ProxyConnection() = default;

bool ProxyConnection::isCapturing() const
{
    return m_context->capturing.load(std::memory_order_relaxed);
}

void ProxyConnection::start()
{
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    m_client->setStateHandler([weak](ProxyStream::State state, int) {
        const std::shared_ptr<ProxyConnection> self = weak.lock();
        if (self && state != ProxyStream::State::ready)
            self->finish();
    });
    armHeadDeadline();
    readHead();
}

void ProxyConnection::armHeadDeadline()
{
    m_headTimer = m_context->loop->after(headDeadline, [weak = weak_from_this()] {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock()) {
            self->m_headTimer = 0;
            self->finish();
        }
    });
}

void ProxyConnection::cancelStreams()
{
    m_client->cancel();
    if (m_upstream)
        m_upstream->cancel();
}

void ProxyConnection::readHead()
{
    m_client->receive([self = shared_from_this()](const ProxyStream::Read& read) {
        self->headRead(read.bytes, read.isComplete, read.error);
    });
}

void ProxyConnection::headRead(QByteArrayView bytes, bool isComplete, int error)
{
    if (error != 0 || (bytes.isEmpty() && isComplete)) {
        finish();
        return;
    }
    if (bytes.isEmpty()) {
        readHead();
        return;
    }
    m_buffer.append(bytes.data(), bytes.size());
    takeHead();
}

void ProxyConnection::takeHead()
{
    if (!m_headEnd.grew(m_buffer)) {
        if (m_buffer.size() >= largestHead)
            refuse(431, QStringLiteral("Request Header Fields Too Large"), ProxyTexts::requestHeadTooLarge());
        else
            readHead();
        return;
    }
    const std::optional<HttpMessage::Head> head = HttpMessage::parseRequest(m_buffer);
    if (!head) {
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::requestNotHttp());
        return;
    }
    m_context->loop->cancelTimer(std::exchange(m_headTimer, 0));
    if (head->requestLine.method == u"CONNECT")
        tunnel(*head);
    else
        forward(*head);
}

void ProxyConnection::forward(const HttpMessage::Head& received)
{
    BodyFollower follower = BodyFollower::ofLength(0);
    const std::optional<qsizetype> body = requestBodyWithHead(received, follower);
    if (!body) {
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::requestEndUnclear());
        return;
    }
    const RequestDestination where = RequestDestination::of(received);
    switch (where.problem) {
    case RequestDestination::Problem::portOutOfRange:
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::portOutOfRange());
        return;
    case RequestDestination::Problem::noHost:
        finish();
        return;
    case RequestDestination::Problem::notAHost:
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::hostNotValid());
        return;
    case RequestDestination::Problem::none:
        break;
    }
    const HttpMessage::Head head = framedRequest(received, where, *body);
    unlessThisProxy(where.hostPort, ProxyTexts::notThroughTheProxy(),
                    [this, head, where, follower] { forwardTo(head, where, follower); });
}

// How many of the bytes that came after the head are its body's; none when
// where the request ends cannot be told. `follower` has taken them.
std::optional<qsizetype> ProxyConnection::requestBodyWithHead(const HttpMessage::Head& head, BodyFollower& follower) const
{
    using Kind = HttpMessage::Framing::Kind;
    switch (head.framing.kind) {
    case Kind::codedToTheClose:
    case Kind::faultyHead:
    case Kind::faultyLength:
        return std::nullopt;
    case Kind::length:
        follower = BodyFollower::ofLength(head.framing.length);
        break;
    case Kind::chunked:
        follower = BodyFollower::chunked();
        break;
    case Kind::unstated:
        break;
    }
    return follower.take(QByteArrayView(m_buffer).sliced(head.bodyOffset));
}

// The one request, as it goes on (ForwardedHead), and the `body` bytes that
// came with it; bytes past its end would reach the origin as a request never
// checked nor recorded. The head given back says where the body starts in
// what is kept.
HttpMessage::Head ProxyConnection::framedRequest(const HttpMessage::Head& head, const RequestDestination& where,
                                                 qsizetype body)
{
    QByteArray kept = ForwardedHead::of(QByteArrayView(m_buffer).first(head.bodyOffset), head, where);
    HttpMessage::Head framed = head;
    framed.bodyOffset = kept.size();
    kept += QByteArrayView(m_buffer).sliced(head.bodyOffset, body);
    m_pipelined = m_buffer.sliced(head.bodyOffset + body);
    m_buffer = kept;
    return framed;
}

void ProxyConnection::forwardTo(const HttpMessage::Head& head, const RequestDestination& where,
                                const BodyFollower& follower)
{
    const ExchangeStart exchange{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), Clock::now()};
    withProcessName([this, head, where, exchange, follower](std::optional<QString> name, bool awaited) {
        const HttpMessage::HostPort& destination = where.hostPort;
        const QString& path = where.path;
        CapturedExchange record;
        record.id = exchange.id;
        record.startedAt = exchange.startedAt;
        record.method = head.requestLine.method;
        record.url = where.url;
        record.host = destination.host;
        record.path = path;
        record.scheme = QStringLiteral("http");
        record.requestHeaders = head.headers;
        record.processName = name;
        if (refuseIfBlocked(record, path))
            return;
        const QByteArrayView initial = QByteArrayView(m_buffer).sliced(head.bodyOffset);
        const Core::ProxyConfiguration configuration = m_context->configuration();
        m_relay->begin(exchange, head, initial, follower, configuration.maximumBodyBytes, !m_pipelined.isEmpty());
        const bool capturing = isCapturing();
        if (capturing)
            record.requestBody = CapturedBody::make(initial, HttpMessage::header(u"Content-Type", head.headers),
                                                    initial.size(), configuration.maximumBodyBytes);
        // On a kept connection the request goes at once, and the record after
        // it. Only a request that may go again on a new one, should the
        // origin have closed it meanwhile, goes on one.
        const bool resendable = HttpMessage::isIdempotent(head.requestLine.method) && follower.isDone();
        if (!resendable && m_originIdle)
            closeKeptOrigin();
        const bool reused = resendable && reuseKeptOrigin(destination, exchange);
        if (capturing) {
            m_context->callbacks.onExchangeStarted(record);
            if (!awaited)
                followWithProcessName(exchange.id);
        }
        if (reused)
            return;
        whenResolvable(destination.host, exchange, [this, destination, exchange](const QList<QByteArray>& addresses) {
            withOriginSlot(addresses.value(0), destination, exchange, [this, addresses, destination, exchange] {
                m_origin = OriginConnection{destination, addresses};
                m_relay->watchOrigin(destination.host);
                connectUpstream(addresses, destination.host, destination.port, exchange, false);
            });
        });
    });
}

void ProxyConnection::unlessThisProxy(const HttpMessage::HostPort& destination, const QString& refusal,
                                      std::function<void()> then)
{
    if (!m_context->boundPort || *m_context->boundPort != destination.port) {
        then();
        return;
    }
    const QList<QByteArray> literal = DestinationAddresses::literal(destination.host);
    if (!literal.isEmpty()) {
        if (DestinationAddresses::isThisMachine(literal.first()))
            refuse(400, QStringLiteral("Bad Request"), refusal);
        else
            then();
        return;
    }
    Platform::ProxySockets* sockets = &m_context->sockets;
    m_context->loop->offLoop([sockets, host = destination.host, weak = weak_from_this(), refusal, then]() -> Work {
        const bool here = DestinationAddresses::resolveToThisMachine(*sockets, host);
        return [weak, here, refusal, then] {
            const std::shared_ptr<ProxyConnection> self = weak.lock();
            if (!self || self->m_finished)
                return;
            if (here)
                self->refuse(400, QStringLiteral("Bad Request"), refusal);
            else
                then();
        };
    });
}

void ProxyConnection::withProcessName(std::function<void(std::optional<QString>, bool)> then)
{
    const ProxyCallbacks& callbacks = m_context->callbacks;
    if (!callbacks.hasAppRules || !callbacks.hasAppRules()) {
        then(std::nullopt, false);
        return;
    }
    const auto& lookUp = m_context->attribution.processName;
    if (!lookUp) {
        then(std::nullopt, true);
        return;
    }
    const quint16 port = m_client->remoteEndpoint().port;
    m_context->loop->offLoop([lookUp, port, weak = weak_from_this(), then]() -> Work {
        const std::optional<QString> name = lookUp(port);
        return [weak, name, then] {
            const std::shared_ptr<ProxyConnection> self = weak.lock();
            if (self && !self->m_finished)
                then(name, true);
        };
    });
}

// The name follows the started record as a change, so that forwarding never
// waits for it.
void ProxyConnection::followWithProcessName(const QUuid& id)
{
    const auto& lookUp = m_context->attribution.processName;
    if (!lookUp)
        return;
    const quint16 port = m_client->remoteEndpoint().port;
    m_context->loop->offLoop([lookUp, port, context = m_context, id]() -> Work {
        const std::optional<QString> name = lookUp(port);
        return [context, name, id] {
            if (name && context->capturing.load(std::memory_order_relaxed))
                context->callbacks.onExchangeFinished(id, ExchangeUpdate{.processName = name});
        };
    });
}

bool ProxyConnection::refuseIfBlocked(const CapturedExchange& record, const std::optional<QString>& path)
{
    const ProxyCallbacks& callbacks = m_context->callbacks;
    if (!callbacks.blockRule)
        return false;
    const std::optional<QString> rule = callbacks.blockRule(record.host, path, record.processName);
    if (!rule)
        return false;
    if (isCapturing()) {
        CapturedExchange blocked = record;
        blocked.outcome = CapturedExchange::Outcome::blocked(*rule);
        blocked.duration = 0;
        callbacks.onExchangeStarted(blocked);
    }
    refuse(403, QStringLiteral("Forbidden"), ProxyTexts::blocked(*rule));
    return true;
}

void ProxyConnection::whenResolvable(const QString& host, const ExchangeStart& exchange,
                                     std::function<void(QList<QByteArray>)> then)
{
    const QList<QByteArray> literal = DestinationAddresses::literal(host);
    if (!literal.isEmpty()) {
        ExchangeMarks::mark(m_marks.resolved, Clock::now());
        then(literal);
        return;
    }
    Platform::ProxySockets* sockets = &m_context->sockets;
    m_context->loop->offLoop([sockets, host, exchange, weak = weak_from_this(), then]() -> Work {
        const QList<QByteArray> addresses = DestinationAddresses::of(*sockets, host);
        return [weak, addresses, host, exchange, then] {
            const std::shared_ptr<ProxyConnection> self = weak.lock();
            if (!self || self->m_finished)
                return;
            if (addresses.isEmpty()) {
                const QString text = ProxyTexts::nameDoesNotResolve(host);
                self->report(exchange, text);
                self->refuse(502, QStringLiteral("Bad Gateway"), text);
                return;
            }
            ExchangeMarks::mark(self->m_marks.resolved, Clock::now());
            then(addresses);
        };
    });
}

void ProxyConnection::connectUpstream(const QList<QByteArray>& addresses, const QString& host, quint16 port,
                                      const ExchangeStart& exchange, bool tunnel)
{
    m_upstream = m_context->loop->connect(addresses, port);
    m_pendingUpstream = HttpMessage::HostPort{host, port};
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    m_context->upstreams.begin(host, port, this, [weak, host, exchange] {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->upstreamLooped(host, exchange);
    });
    watchUpstreamState(exchange, tunnel);
}

void ProxyConnection::watchUpstreamState(const ExchangeStart& exchange, bool tunnel)
{
    m_upstream->setStateHandler([weak = weak_from_this(), exchange, tunnel](ProxyStream::State state, int error) {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->upstreamState(int(state), error, exchange, tunnel);
    });
}

void ProxyConnection::upstreamState(int state, int error, const ExchangeStart& exchange, bool tunnel)
{
    switch (ProxyStream::State(state)) {
    case ProxyStream::State::ready:
        ExchangeMarks::mark(m_marks.connected, Clock::now());
        settleUpstream();
        upstreamReady(tunnel);
        return;
    case ProxyStream::State::failed: {
        // Linux has no waiting state: every failure to connect ends the attempt.
        settleUpstream();
        const QString description = Base::systemErrorText(error);
        report(exchange, description);
        refuse(502, QStringLiteral("Bad Gateway"), ProxyTexts::unreachable(description));
        return;
    }
    case ProxyStream::State::cancelled:
        settleUpstream();
        if (tunnel)
            report(exchange, std::nullopt);
        return;
    }
}

void ProxyConnection::upstreamReady(bool tunnel)
{
    if (tunnel) {
        const qsizetype headLength = HttpMessage::headLength(m_buffer).value_or(m_buffer.size());
        // What the client sent without waiting for the answer goes first.
        m_relay->tunnel(*m_upstream, m_buffer.sliced(headLength));
    } else if (std::exchange(m_resending, false)) {
        m_relay->resend(*m_upstream, std::exchange(m_resent, QByteArray()));
    } else {
        m_relay->forward(*m_upstream, m_buffer);
        m_resent = QByteArray();
    }
    m_buffer = QByteArray();
}

void ProxyConnection::settleUpstream()
{
    if (const std::optional<HttpMessage::HostPort> pending = std::exchange(m_pendingUpstream, std::nullopt))
        m_context->upstreams.end(pending->host, pending->port, this);
}

void ProxyConnection::upstreamLooped(const QString& host, const ExchangeStart& exchange)
{
    const QString text = ProxyTexts::unreachableDirectly(host);
    report(exchange, text);
    refuse(502, QStringLiteral("Bad Gateway"), text);
}

// The slot is the address connected to (the first the name gave), however
// the host was written.
void ProxyConnection::withOriginSlot(const QByteArray& address, const HttpMessage::HostPort& destination,
                                     const ExchangeStart& exchange, std::function<void()> then)
{
    m_originSlot = OriginSlots::originAt(address, destination.port);
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    const bool held = m_context->originSlots.take(*m_originSlot, this, [weak, then] {
        const std::shared_ptr<ProxyConnection> self = weak.lock();
        if (!self || self->m_finished)
            return;
        self->stopWaitingForSlot();
        then();
    });
    if (held) {
        then();
        return;
    }
    // Waiting is part of connecting, and ends well before the held ones' deadlines.
    m_slotTimer = m_context->loop->after(m_context->limits.slotWait, [weak, host = destination.host, exchange] {
        const std::shared_ptr<ProxyConnection> self = weak.lock();
        if (!self)
            return;
        self->m_slotTimer = 0;
        self->giveBackOriginSlot();
        const OriginLimits& limits = self->m_context->limits;
        const QString text = ProxyTexts::originBusy(host, limits.connectionsPerOrigin, limits.slotWait);
        self->report(exchange, text);
        self->refuse(504, QStringLiteral("Gateway Timeout"), text);
    });
}

void ProxyConnection::giveBackOriginSlot()
{
    if (const std::optional<QString> slot = std::exchange(m_originSlot, std::nullopt))
        m_context->originSlots.giveBack(*slot, this);
}

void ProxyConnection::stopWaitingForSlot()
{
    if (m_slotTimer)
        m_context->loop->cancelTimer(std::exchange(m_slotTimer, 0));
}

std::shared_ptr<void> ProxyConnection::keep()
{
    return shared_from_this();
}

void ProxyConnection::betweenExchanges()
{
    if (!m_headTimer)
        armHeadDeadline();
}

// Called from inside the relay, which is made anew for the next exchange:
// that waits until the call has returned.
void ProxyConnection::carryOn(QByteArray following)
{
    m_context->loop->post([weak = weak_from_this(), following = std::move(following)] {
        const std::shared_ptr<ProxyConnection> self = weak.lock();
        if (self && !self->m_finished)
            self->nextExchange(following);
    });
}

// Unless it is kept, the origin's connection ends without a word to its
// handlers, so nothing of the exchange before reaches the next one.
void ProxyConnection::nextExchange(QByteArray following)
{
    settleUpstream();
    stopWaitingForSlot();
    m_relay->stopWatchingOrigin();
    if (!m_originIdle) {
        giveBackOriginSlot();
        dropOriginStream();
    }
    m_relay.emplace(*m_context, *m_client, m_marks, static_cast<ProxyRelay::Owner&>(*this));
    m_marks = ExchangeMarks();
    m_headEnd = HeadEndScanner();
    m_buffer = std::exchange(m_pipelined, QByteArray()) + following;
    betweenExchanges();
    if (m_buffer.isEmpty())
        readHead();
    else
        takeHead();
}

// Closes the origin's side at once; the client's follows its answer.
void ProxyConnection::dropOrigin()
{
    settleUpstream();
    if (m_upstream) {
        m_upstream->setStateHandler(nullptr);
        m_upstream->cancel();
    }
    m_origin.reset();
    m_originIdle = false;
    giveBackOriginSlot();
}

// Idle, the connection keeps its slot (OriginSlots), and is read: any word
// from it, its end or a failure, and it is not taken again.
void ProxyConnection::keepOrigin()
{
    if (!m_upstream || !m_origin || !m_originSlot) {
        dropOrigin();
        return;
    }
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    const bool parked = m_context->originSlots.park(*m_originSlot, this, [weak] {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->keptOriginGivenOver();
    });
    if (!parked) {
        dropOrigin();
        return;
    }
    m_originIdle = true;
    m_upstream->setStateHandler(nullptr);
    m_upstream->receive([weak](const ProxyStream::Read& read) {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->keptOriginRead(read);
    });
}

bool ProxyConnection::reuseKeptOrigin(const HttpMessage::HostPort& destination, const ExchangeStart& exchange)
{
    if (!m_originIdle)
        return false;
    const HttpMessage::HostPort& kept = m_origin->destination;
    if (kept.port != destination.port || kept.host.compare(destination.host, Qt::CaseInsensitive) != 0
        || !m_context->originSlots.unpark(this)) {
        closeKeptOrigin();
        return false;
    }
    m_originIdle = false;
    const Clock::time_point now = Clock::now();
    ExchangeMarks::mark(m_marks.resolved, now);
    ExchangeMarks::mark(m_marks.connected, now);
    watchUpstreamState(exchange, false);
    m_relay->watchOrigin(destination.host);
    m_resent = m_buffer;
    m_relay->forward(*m_upstream, m_buffer, ProxyRelay::Origin::kept);
    m_buffer = QByteArray();
    return true;
}

// While idle, what the read brings ends the connection; taken again, it is
// the reply's.
void ProxyConnection::keptOriginRead(const ProxyStream::Read& read)
{
    if (m_originIdle)
        closeKeptOrigin();
    else
        m_relay->keptOriginRead(read);
}

void ProxyConnection::closeKeptOrigin()
{
    giveBackOriginSlot();
    dropOriginStream();
}

void ProxyConnection::keptOriginGivenOver()
{
    m_originSlot.reset();
    dropOriginStream();
}

// Dropped, the stream calls none of its handlers.
void ProxyConnection::dropOriginStream()
{
    m_originIdle = false;
    m_origin.reset();
    if (m_upstream) {
        m_upstream->setStateHandler(nullptr);
        m_upstream.reset();
    }
}

// The kept connection's slot stays, for the new one.
void ProxyConnection::resendOnNewOrigin(const ExchangeStart& exchange)
{
    if (m_upstream) {
        m_upstream->setStateHandler(nullptr);
        m_upstream.reset();
    }
    if (!m_origin) {
        finish();
        return;
    }
    m_resending = true;
    const OriginConnection origin = *m_origin;
    connectUpstream(origin.addresses, origin.destination.host, origin.destination.port, exchange, false);
}

void ProxyConnection::report(const ExchangeStart& exchange, const std::optional<QString>& failure)
{
    if (!isCapturing())
        return;
    const Clock::time_point now = Clock::now();
    const double duration = ExchangeMarks::secondsBetween(exchange.started, now);
    const ExchangeTiming timing = m_marks.timing(exchange.started, now, m_isTunnel);
    m_context->callbacks.onExchangeFinished(
        exchange.id, ExchangeUpdate{.duration = duration, .timing = timing,
                                    .tunnelBytes = ExchangeUpdate::TunnelBytes{m_marks.up, m_marks.down},
                                    .failure = failure});
}

void ProxyConnection::refuse(int status, const QString& reason, const QString& body)
{
    const QByteArray text = body.toUtf8();
    const QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason.toUtf8()
        + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(text.size())
        + "\r\nConnection: close\r\n\r\n" + text;
    m_client->send(response, true, [self = shared_from_this()](int) { self->finish(); });
}

void ProxyConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    const std::shared_ptr<ProxyConnection> keep = shared_from_this();
    settleUpstream();
    giveBackOriginSlot();
    stopWaitingForSlot();
    m_relay->stopWatchingOrigin();
    if (m_headTimer)
        m_context->loop->cancelTimer(std::exchange(m_headTimer, 0));
    if (const std::optional<ExchangeStart> tunnel = std::exchange(m_openTunnel, std::nullopt))
        report(*tunnel, std::nullopt);
    m_client->setStateHandler(nullptr);
    if (m_upstream)
        m_upstream->setStateHandler(nullptr);
    m_client->cancel();
    if (m_upstream)
        m_upstream->cancel();
    m_context->connections.erase(this);
}

void ProxyConnection::tunnel(const HttpMessage::Head& head)
{
    if (m_originIdle)
        closeKeptOrigin();
    const RequestDestination where = RequestDestination::of(head);
    if (where.problem != RequestDestination::Problem::none) {
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::hostNotValid());
        return;
    }
    const HttpMessage::HostPort& destination = where.hostPort;
    unlessThisProxy(destination, ProxyTexts::notTunnellingToItself(), [this, head, where, destination] {
        const auto& isThisProcess = m_context->attribution.isThisProcess;
        if (m_context->upstreams.count(destination.host, destination.port) <= mostUpstreamsConnecting
            || !m_context->boundPort || !isThisProcess) {
            tunnelTo(head, where);
            return;
        }
        const quint16 clientPort = m_client->remoteEndpoint().port;
        const quint16 proxyPort = *m_context->boundPort;
        m_context->loop->offLoop([isThisProcess, clientPort, proxyPort, weak = weak_from_this(), head, where]() -> Work {
            const bool mine = isThisProcess(clientPort, proxyPort);
            return [weak, mine, head, where] {
                const std::shared_ptr<ProxyConnection> self = weak.lock();
                if (!self || self->m_finished)
                    return;
                if (mine)
                    self->refuseLoop(where.hostPort.host, where.hostPort.port);
                else
                    self->tunnelTo(head, where);
            };
        });
    });
}

void ProxyConnection::tunnelTo(const HttpMessage::Head& head, const RequestDestination& where)
{
    const ExchangeStart exchange{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), Clock::now()};
    withProcessName([this, head, where, exchange](std::optional<QString> name, bool awaited) {
        const HttpMessage::HostPort& destination = where.hostPort;
        CapturedExchange record;
        record.id = exchange.id;
        record.startedAt = exchange.startedAt;
        record.method = QStringLiteral("CONNECT");
        record.url = where.url;
        record.host = destination.host;
        record.scheme = QStringLiteral("https");
        record.requestHeaders = head.headers;
        record.outcome = CapturedExchange::Outcome::tunnelled();
        record.processName = name;
        if (refuseIfBlocked(record, std::nullopt))
            return;
        if (isCapturing()) {
            m_context->callbacks.onExchangeStarted(record);
            if (!awaited)
                followWithProcessName(exchange.id);
        }
        m_openTunnel = exchange;
        m_isTunnel = true;
        whenResolvable(destination.host, exchange, [this, destination, exchange](const QList<QByteArray>& addresses) {
            connectUpstream(addresses, destination.host, destination.port, exchange, true);
        });
    });
}

void ProxyConnection::refuseLoop(const QString& host, quint16 port)
{
    Base::Log::network().notice("Network inspector refused a request from its own upstream");
    refuse(508, QStringLiteral("Loop Detected"), ProxyTexts::ownConnections());
    m_context->upstreams.loopDetected(host, port);
}

} // namespace Features::NetworkInspector
