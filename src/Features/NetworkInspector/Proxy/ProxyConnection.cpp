#include "Features/NetworkInspector/Proxy/ProxyConnection.h"

#include "Base/Log/Log.h"
#include "Base/SystemError.h"
#include "Features/NetworkInspector/Proxy/ProxyContext.h"
#include "Features/NetworkInspector/Proxy/ProxyTexts.h"
#include "Features/NetworkInspector/Http/ReplyFraming.h"
#include "Features/NetworkInspector/Http/RequestTarget.h"
#include "Platform/Network/Proxy/ProxyEventLoop.h"
#include "Platform/Network/Proxy/ProxySockets.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

using Platform::ProxyStream;
using Work = Platform::ProxyEventLoop::Work;

const QByteArray connectionEstablished("HTTP/1.1 200 Connection Established\r\n\r\n");
// Past this many upstreams still connecting to one destination, a CONNECT
// to it from this very process is taken for a loop.
constexpr int mostUpstreamsConnecting = 7;

// The name as the resolver takes it: brackets off both ends, then one trailing dot.
QString lookUpName(const QString& host)
{
    qsizetype start = 0;
    qsizetype end = host.size();
    while (start < end && (host.at(start) == u'[' || host.at(start) == u']'))
        ++start;
    while (end > start && (host.at(end - 1) == u'[' || host.at(end - 1) == u']'))
        --end;
    QString name = host.mid(start, end - start);
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

// 0.0.0.0, 127.x.x.x, ::, ::1 or ::ffff:127.x.x.x; not the machine's other addresses.
bool isThisMachine(const QByteArray& address)
{
    const bool unspecified = (address.size() == 4 || address.size() == 16) && address.count('\0') == address.size();
    return unspecified || Platform::SocketEndpoint::isLoopback(address);
}

// The address a host written as one stands for: it needs no look-up, and
// asking the resolver's threads would cost two thread hops for nothing.
QList<QByteArray> literalAddress(const QString& host)
{
    const QByteArray address = Platform::SocketEndpoint::addressFrom(lookUpName(host));
    return address.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{address};
}

// The addresses of `host`; blocking unless it is written as an address.
QList<QByteArray> addressesOf(Platform::ProxySockets& sockets, const QString& host)
{
    const QString name = lookUpName(host);
    if (name.isEmpty())
        return {};
    const QList<QByteArray> literal = literalAddress(name);
    return literal.isEmpty() ? sockets.resolve(name) : literal;
}

// Blocking: whether `host` resolves to this machine.
bool resolvesToThisMachine(Platform::ProxySockets& sockets, const QString& host)
{
    const QList<QByteArray> addresses = addressesOf(sockets, host);
    return std::any_of(addresses.cbegin(), addresses.cend(), isThisMachine);
}

QString urlHost(const QString& host)
{
    return host.contains(u':') ? u'[' + host + u']' : host;
}

} // namespace

ProxyConnection::ProxyConnection(std::shared_ptr<ProxyContext> context, std::unique_ptr<ProxyStream> client)
    : m_context(std::move(context))
    , m_client(std::move(client))
{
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
    m_headTimer = m_context->loop->after(headDeadline, [weak] {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock()) {
            self->m_headTimer = 0;
            self->finish();
        }
    });
    readHead();
}

void ProxyConnection::cancelStreams()
{
    m_client->cancel();
    if (m_upstream)
        m_upstream->cancel();
}

void ProxyConnection::readHead()
{
    m_clientReading = ClientReading::head;
    readClient();
}

void ProxyConnection::readClient()
{
    m_clientReadPending = true;
    m_client->receive([self = shared_from_this()](const ProxyStream::Read& read) {
        self->m_clientReadPending = false;
        self->clientRead(self->m_clientReading, read.bytes, read.isComplete, read.error);
    });
}

void ProxyConnection::clientRead(ClientReading reading, QByteArrayView bytes, bool isComplete, int error)
{
    switch (reading) {
    case ClientReading::head:
        if (error != 0 || (bytes.isEmpty() && isComplete))
            finish();
        else if (bytes.isEmpty())
            readClient();
        else
            headRead(bytes);
        return;
    case ClientReading::body:
        bodyRead(bytes, isComplete, error);
        return;
    case ClientReading::chunkedBody:
        chunkedBodyRead(bytes, isComplete, error);
        return;
    case ClientReading::watch:
        watchRead(isComplete, error);
        return;
    case ClientReading::pump:
        pumpClientRead(bytes, isComplete, error);
        return;
    case ClientReading::none:
        return;
    }
}

void ProxyConnection::headRead(QByteArrayView bytes)
{
    m_buffer.append(bytes.data(), bytes.size());
    if (!m_headEnd.grew(m_buffer)) {
        if (m_buffer.size() >= largestHead)
            refuse(431, QStringLiteral("Request Header Fields Too Large"), ProxyTexts::requestHeadTooLarge());
        else
            readClient();
        return;
    }
    const std::optional<HttpMessage::Head> head = HttpMessage::parseRequest(m_buffer);
    if (!head) {
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::requestNotHttp());
        return;
    }
    m_context->loop->cancelTimer(std::exchange(m_headTimer, 0));
    m_clientReading = ClientReading::none;
    if (head->requestLine.method == u"CONNECT")
        tunnel(*head);
    else
        forward(*head);
}

void ProxyConnection::forward(const HttpMessage::Head& received)
{
    const std::optional<HttpMessage::Head> framed = framedRequest(received);
    if (!framed) {
        refuse(400, QStringLiteral("Bad Request"), ProxyTexts::requestEndUnclear());
        return;
    }
    const HttpMessage::Head& head = *framed;
    const QString& target = head.requestLine.target;
    const std::optional<RequestTarget> parsed = RequestTarget::parse(target);
    HttpMessage::HostPort destination =
        HttpMessage::splitHostPort(HttpMessage::header(u"Host", head.headers).value_or(QString()), 80);
    if (parsed && !parsed->host.isEmpty())
        destination.host = parsed->host;
    if (parsed && parsed->port) {
        if (*parsed->port > 65535) {
            refuse(400, QStringLiteral("Bad Request"), ProxyTexts::portOutOfRange());
            return;
        }
        destination.port = quint16(*parsed->port);
    }
    if (destination.host.isEmpty()) {
        finish();
        return;
    }
    const QString path = parsed && !parsed->path.isEmpty()
        ? parsed->path + (parsed->query ? u'?' + *parsed->query : QString())
        : target;
    unlessThisProxy(destination, ProxyTexts::notThroughTheProxy(),
                    [this, head, destination, path] { forwardTo(head, destination, path); });
}

// The one request, as it goes on: its head (without a length that its coding
// overrules) and the body bytes that came with it; bytes past its end would
// reach the origin as a request never checked nor recorded. The head given
// back says where the body starts in what is kept. None when where the
// request ends cannot be told.
std::optional<HttpMessage::Head> ProxyConnection::framedRequest(const HttpMessage::Head& head)
{
    using Kind = HttpMessage::Framing::Kind;
    switch (head.framing.kind) {
    case Kind::faultyHead:
    case Kind::faultyLength:
        return std::nullopt;
    case Kind::length:
        m_requestBody.follower = BodyFollower::ofLength(head.framing.length);
        break;
    case Kind::chunked:
        m_requestBody.follower = BodyFollower::chunked();
        break;
    case Kind::unstated:
        break;
    }
    const std::optional<qsizetype> already = m_requestBody.follower.take(QByteArrayView(m_buffer).sliced(head.bodyOffset));
    if (!already)
        return std::nullopt;
    QByteArray kept = m_buffer.first(head.bodyOffset);
    if (head.framing.lengthBeside)
        kept = HttpMessage::withoutContentLength(kept);
    HttpMessage::Head framed = head;
    framed.bodyOffset = kept.size();
    kept += QByteArrayView(m_buffer).sliced(head.bodyOffset, *already);
    m_buffer = kept;
    return framed;
}

void ProxyConnection::forwardTo(const HttpMessage::Head& head, const HttpMessage::HostPort& destination,
                                const QString& path)
{
    const QString& target = head.requestLine.target;
    // Written as the client would reach it: a port other than 80 stays in it.
    const QString url = target.startsWith(QLatin1String("http"))
        ? target
        : QStringLiteral("http://") + urlHost(destination.host)
            + (destination.port != 80 ? u':' + QString::number(destination.port) : QString()) + path;
    const Exchange exchange{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), Clock::now()};
    withProcessName([this, head, destination, path, url, exchange](std::optional<QString> name, bool awaited) {
        CapturedExchange record;
        record.id = exchange.id;
        record.startedAt = exchange.startedAt;
        record.method = head.requestLine.method;
        record.url = url;
        record.host = destination.host;
        record.path = path;
        record.scheme = QStringLiteral("http");
        record.requestHeaders = head.headers;
        record.processName = name;
        if (refuseIfBlocked(record, path))
            return;
        const QByteArrayView initial = QByteArrayView(m_buffer).sliced(head.bodyOffset);
        const Core::ProxyConfiguration configuration = m_context->configuration();
        m_isHeadRequest = head.requestLine.method == u"HEAD";
        m_requestBody.contentType = HttpMessage::header(u"Content-Type", head.headers);
        m_requestBody.limit = CapturedBody::keptLimit(configuration.maximumBodyBytes);
        m_requestBody.kept = initial.first(std::min<qint64>(initial.size(), m_requestBody.limit)).toByteArray();
        m_requestBody.received = initial.size();
        using Kind = HttpMessage::Framing::Kind;
        if (head.framing.kind == Kind::unstated)
            m_requestReading = ClientReading::watch;
        else if (m_requestBody.follower.isDone())
            m_requestReading = ClientReading::none;
        else
            m_requestReading = head.framing.kind == Kind::chunked ? ClientReading::chunkedBody : ClientReading::body;
        m_exchange = exchange;
        if (isCapturing()) {
            record.requestBody = CapturedBody::make(initial, m_requestBody.contentType, initial.size(),
                                                    configuration.maximumBodyBytes);
            m_context->callbacks.onExchangeStarted(record);
            if (!awaited)
                followWithProcessName(exchange.id);
        }
        whenResolvable(destination.host, exchange, [this, destination, exchange](const QList<QByteArray>& addresses) {
            withOriginSlot(addresses.value(0), destination, exchange, [this, addresses, destination, exchange] {
                watchOrigin(destination.host, exchange);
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
    const QList<QByteArray> literal = literalAddress(destination.host);
    if (!literal.isEmpty()) {
        if (isThisMachine(literal.first()))
            refuse(400, QStringLiteral("Bad Request"), refusal);
        else
            then();
        return;
    }
    Platform::ProxySockets* sockets = &m_context->sockets;
    m_context->loop->offLoop([sockets, host = destination.host, weak = weak_from_this(), refusal, then]() -> Work {
        const bool here = resolvesToThisMachine(*sockets, host);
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

void ProxyConnection::whenResolvable(const QString& host, const Exchange& exchange,
                                     std::function<void(QList<QByteArray>)> then)
{
    const QList<QByteArray> literal = literalAddress(host);
    if (!literal.isEmpty()) {
        ExchangeMarks::mark(m_marks.resolved, Clock::now());
        then(literal);
        return;
    }
    Platform::ProxySockets* sockets = &m_context->sockets;
    m_context->loop->offLoop([sockets, host, exchange, weak = weak_from_this(), then]() -> Work {
        const QList<QByteArray> addresses = addressesOf(*sockets, host);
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
                                      const Exchange& exchange, bool tunnel)
{
    m_upstream = m_context->loop->connect(addresses, port);
    m_pendingUpstream = HttpMessage::HostPort{host, port};
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    m_context->upstreams.begin(host, port, this, [weak, host, exchange] {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->upstreamLooped(host, exchange);
    });
    m_upstream->setStateHandler([weak, exchange, tunnel](ProxyStream::State state, int error) {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->upstreamState(int(state), error, exchange, tunnel);
    });
}

void ProxyConnection::upstreamState(int state, int error, const Exchange& exchange, bool tunnel)
{
    switch (ProxyStream::State(state)) {
    case ProxyStream::State::ready:
        ExchangeMarks::mark(m_marks.connected, Clock::now());
        settleUpstream();
        upstreamReady(exchange, tunnel);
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

void ProxyConnection::upstreamReady(const Exchange& exchange, bool tunnel)
{
    if (tunnel) {
        relay(*m_client, connectionEstablished, false, [this] {
            const qsizetype headLength = HttpMessage::headLength(m_buffer).value_or(m_buffer.size());
            // What the client sent without waiting for the answer goes first.
            if (m_buffer.size() > headLength)
                m_upstream->send(QByteArrayView(m_buffer).sliced(headLength), false, [](int) {});
            m_buffer = QByteArray();
            startPumps();
        });
        return;
    }
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    m_upstream->send(m_buffer, false, [weak](int) {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            ExchangeMarks::mark(self->m_marks.sent, Clock::now());
    });
    m_buffer = QByteArray();
    m_reply = std::make_unique<ReplyFraming>(
        m_isHeadRequest, CapturedBody::keptLimit(m_context->configuration().maximumBodyBytes));
    readReply(exchange);
    m_clientReading = m_requestReading;
    if (m_clientReading == ClientReading::watch)
        readClient();
    else if (m_clientReading != ClientReading::none)
        nextRequestBody();
}

void ProxyConnection::settleUpstream()
{
    if (const std::optional<HttpMessage::HostPort> pending = std::exchange(m_pendingUpstream, std::nullopt))
        m_context->upstreams.end(pending->host, pending->port, this);
}

void ProxyConnection::upstreamLooped(const QString& host, const Exchange& exchange)
{
    const QString text = ProxyTexts::unreachableDirectly(host);
    report(exchange, text);
    refuse(502, QStringLiteral("Bad Gateway"), text);
}

// The slot is the address connected to (the first the name gave), however
// the host was written.
void ProxyConnection::withOriginSlot(const QByteArray& address, const HttpMessage::HostPort& destination,
                                     const Exchange& exchange, std::function<void()> then)
{
    m_originSlot = OriginSlots::originAt(address, destination.port);
    const std::weak_ptr<ProxyConnection> weak = weak_from_this();
    const bool held = m_context->originSlots.take(*m_originSlot, this, [weak, then] {
        const std::shared_ptr<ProxyConnection> self = weak.lock();
        if (!self || self->m_finished)
            return;
        self->stopWatchingOrigin();
        then();
    });
    if (held) {
        then();
        return;
    }
    // Waiting is part of connecting, and ends well before the held ones' deadlines.
    m_originTimer = m_context->loop->after(m_context->limits.slotWait, [weak, host = destination.host, exchange] {
        const std::shared_ptr<ProxyConnection> self = weak.lock();
        if (!self)
            return;
        self->m_originTimer = 0;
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

void ProxyConnection::watchOrigin(const QString& host, const Exchange& exchange)
{
    m_originHost = host;
    originMoved();
    armOriginDeadline(m_context->limits.firstByte, exchange);
}

void ProxyConnection::armOriginDeadline(std::chrono::milliseconds in, const Exchange& exchange)
{
    m_context->loop->cancelTimer(std::exchange(m_originTimer, 0));
    m_originTimer = m_context->loop->after(in, [weak = weak_from_this(), exchange] {
        if (const std::shared_ptr<ProxyConnection> self = weak.lock())
            self->originDeadline(exchange);
    });
}

// The timer is armed once for each wait and looks, when it fires, at how long
// the origin has really been silent, so that moving bytes costs no timer.
void ProxyConnection::originDeadline(const Exchange& exchange)
{
    m_originTimer = 0;
    const bool answered = m_reply && m_reply->received() > 0;
    const std::chrono::milliseconds allowed = answered ? m_context->limits.betweenBytes : m_context->limits.firstByte;
    // Waiting for the client to take what came is not the origin's silence.
    if (m_reply && !m_replyReadPending) {
        armOriginDeadline(allowed, exchange);
        return;
    }
    const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(m_context->loop->now() - m_originMovedAt);
    if (silent < allowed) {
        armOriginDeadline(allowed - silent, exchange);
        return;
    }
    abandonOrigin();
    if (answered) {
        report(exchange, ProxyTexts::originStalled(m_originHost, allowed));
        finish();
        return;
    }
    const QString text = ProxyTexts::originSilent(m_originHost, allowed);
    report(exchange, text);
    refuse(504, QStringLiteral("Gateway Timeout"), text);
}

void ProxyConnection::originMoved()
{
    m_originMovedAt = m_context->loop->now();
}

void ProxyConnection::stopWatchingOrigin()
{
    if (m_originTimer)
        m_context->loop->cancelTimer(std::exchange(m_originTimer, 0));
}

// Closes the origin's side at once; the client's follows its answer.
void ProxyConnection::abandonOrigin()
{
    m_originAbandoned = true;
    settleUpstream();
    if (m_upstream) {
        m_upstream->setStateHandler(nullptr);
        m_upstream->cancel();
    }
    giveBackOriginSlot();
}

void ProxyConnection::keepRequestBody(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        originMoved();
    m_requestBody.received += bytes.size();
    const qint64 room = m_requestBody.limit - m_requestBody.kept.size();
    if (room > 0)
        m_requestBody.kept.append(bytes.data(), std::min<qint64>(room, bytes.size()));
}

void ProxyConnection::recordRequestBody()
{
    if (!isCapturing() || !m_exchange)
        return;
    const CapturedBody body = CapturedBody::make(m_requestBody.kept, m_requestBody.contentType,
                                                 m_requestBody.received, m_context->configuration().maximumBodyBytes);
    m_context->callbacks.onExchangeFinished(m_exchange->id, ExchangeUpdate{.requestBody = body});
}

// Once the record holds what it keeps of the request body, the rest passes
// unseen: no more than is left of a length or of a chunk.
void ProxyConnection::nextRequestBody()
{
    const std::optional<qint64> room = m_requestBody.follower.unseenRoom();
    if (m_requestBody.kept.size() < m_requestBody.limit || !room) {
        readClient();
        return;
    }
    holdClient(std::min(*room, ProxyStream::largestHold));
}

void ProxyConnection::holdClient(qint64 most)
{
    m_clientReadPending = true;
    m_client->hold(most, [self = shared_from_this()](const ProxyStream::Held& held) {
        self->m_clientReadPending = false;
        self->clientHeld(self->m_clientReading, held.count, held.isComplete, held.error);
    });
}

void ProxyConnection::clientHeld(ClientReading reading, qint64 count, bool isComplete, int error)
{
    if (count > 0)
        originMoved();
    m_requestBody.received += count;
    m_requestBody.follower.passed(count);
    const SendOn passOnHeld = [this, count](std::function<void()> then) {
        passOn(*m_client, *m_upstream, count, false, std::move(then));
    };
    switch (reading) {
    case ClientReading::body:
        bodyMoved(count, error != 0 || isComplete, passOnHeld);
        return;
    case ClientReading::chunkedBody:
        chunkedBodyMoved(count, isComplete, error, passOnHeld);
        return;
    case ClientReading::pump:
        // The connection changed protocol while the body was on its way.
        m_marks.up += count;
        pumped(*m_client, *m_upstream, m_marks.up, error != 0 || count == 0 ? 0 : count);
        return;
    case ClientReading::head:
    case ClientReading::watch:
    case ClientReading::none:
        return;
    }
}

void ProxyConnection::bodyRead(QByteArrayView read, bool isComplete, int error)
{
    // What follows the body is another request, which this connection never reads.
    const QByteArrayView bytes = read.first(m_requestBody.follower.take(read).value_or(0));
    keepRequestBody(bytes);
    bodyMoved(bytes.size(), error != 0 || isComplete,
              [this, bytes](std::function<void()> then) { relay(*m_upstream, bytes, false, std::move(then)); });
}

// The next `count` bytes of a body of known length, read or held, counted.
void ProxyConnection::bodyMoved(qint64 count, bool ended, const SendOn& sendOn)
{
    if (!ended && !m_requestBody.follower.isDone()) {
        sendOn([this] { nextRequestBody(); });
        return;
    }
    recordRequestBody();
    m_clientReading = ClientReading::none;
    if (count == 0) {
        if (ended)
            finish();
        return;
    }
    sendOn([this, ended] {
        if (ended)
            finish();
    });
}

void ProxyConnection::chunkedBodyRead(QByteArrayView read, bool isComplete, int error)
{
    const std::optional<qsizetype> count = m_requestBody.follower.take(read);
    if (!count) {
        refuseRequestBody();
        return;
    }
    const QByteArrayView bytes = read.first(*count);
    keepRequestBody(bytes);
    chunkedBodyMoved(bytes.size(), isComplete, error,
                     [this, bytes](std::function<void()> then) { relay(*m_upstream, bytes, false, std::move(then)); });
}

// A chunked body is relayed as it comes until it ends or the client ends it,
// its record refreshed after every piece.
void ProxyConnection::chunkedBodyMoved(qint64 count, bool isComplete, int error, const SendOn& sendOn)
{
    recordRequestBody();
    if (error != 0) {
        finish();
    } else if (isComplete || m_requestBody.follower.isDone()) {
        m_clientReading = ClientReading::none;
        if (count > 0)
            sendOn([] {});
    } else {
        sendOn([this] { nextRequestBody(); });
    }
}

// Chunks that cannot be followed: the origin gets no more of the request, and
// the client is answered unless the reply has begun to reach it.
void ProxyConnection::refuseRequestBody()
{
    m_clientReading = ClientReading::none;
    recordRequestBody();
    stopWatchingOrigin();
    abandonOrigin();
    const QString text = ProxyTexts::requestEndUnclear();
    if (m_exchange)
        report(*m_exchange, text);
    if (m_reply && m_reply->finalHeadPassed())
        finish();
    else
        refuse(400, QStringLiteral("Bad Request"), text);
}

// A client that ends its sending after a request without a body still waits
// for the reply: only a broken connection ends the exchange here.
void ProxyConnection::watchRead(bool isComplete, int error)
{
    if (error != 0)
        finish();
    else if (isComplete)
        m_clientReading = ClientReading::none;
    else
        readClient();
}

void ProxyConnection::readReply(const Exchange& exchange)
{
    m_replyReadPending = true;
    originMoved();
    m_upstream->receive([self = shared_from_this(), exchange](const ProxyStream::Read& read) {
        self->replyRead(exchange, read.bytes, read.isComplete, read.error);
    });
}

void ProxyConnection::replyRead(const Exchange& exchange, QByteArrayView bytes, bool isComplete, int error)
{
    m_replyReadPending = false;
    if (m_originAbandoned)
        return;
    if (!bytes.isEmpty() && m_reply->received() == 0) {
        ExchangeMarks::mark(m_marks.firstByte, Clock::now());
        // A timer due later than the shorter wait from now would come too late.
        if (m_context->limits.betweenBytes < m_context->limits.firstByte)
            armOriginDeadline(m_context->limits.betweenBytes, exchange);
    }
    const ReplyFraming::Step step = m_reply->take(bytes, isComplete);
    if (error != 0) {
        report(exchange, Base::systemErrorText(error));
        finish();
        return;
    }
    if (step == ReplyFraming::Step::refused) {
        refuseReply(exchange);
        return;
    }
    const QByteArrayView passing = m_reply->passing();
    if (step == ReplyFraming::Step::upgraded) {
        // Both ways from here, as a tunnel: silence is the peers' own affair.
        stopWatchingOrigin();
        complete(exchange);
        relay(*m_client, passing, false, [this] { startPumps(); });
        return;
    }
    if (isComplete || step == ReplyFraming::Step::complete) {
        stopWatchingOrigin();
        complete(exchange);
        relay(*m_client, passing, true, [this] { finish(); });
        return;
    }
    relay(*m_client, passing, false, [this, exchange] { nextReply(exchange); });
}

// A reply whose end cannot be told goes no further: a client that has none
// of it yet is answered 502, one that has its head is closed.
void ProxyConnection::refuseReply(const Exchange& exchange)
{
    stopWatchingOrigin();
    abandonOrigin();
    const QString text = ProxyTexts::replyEndUnclear();
    complete(exchange, text);
    if (m_reply->finalHeadPassed())
        finish();
    else
        refuse(502, QStringLiteral("Bad Gateway"), text);
}

// Once the record has what it keeps and the end is a count of bytes (or the
// close), the rest passes unseen.
void ProxyConnection::nextReply(const Exchange& exchange)
{
    if (const std::optional<qint64> room = m_reply->unseenRoom())
        holdReply(exchange, *room);
    else
        readReply(exchange);
}

void ProxyConnection::holdReply(const Exchange& exchange, qint64 room)
{
    m_replyReadPending = true;
    originMoved();
    m_upstream->hold(std::min(room, ProxyStream::largestHold),
                     [self = shared_from_this(), exchange](const ProxyStream::Held& held) {
                         self->replyHeld(exchange, held.count, held.isComplete, held.error);
                     });
}

void ProxyConnection::replyHeld(const Exchange& exchange, qint64 count, bool isComplete, int error)
{
    m_replyReadPending = false;
    if (m_originAbandoned)
        return;
    if (error != 0) {
        report(exchange, Base::systemErrorText(error));
        finish();
        return;
    }
    const bool ended = isComplete || m_reply->passed(count) == ReplyFraming::Step::complete;
    if (ended) {
        stopWatchingOrigin();
        complete(exchange);
    }
    passOn(*m_upstream, *m_client, count, ended, [this, exchange, ended] {
        if (ended)
            finish();
        else
            nextReply(exchange);
    });
}

void ProxyConnection::complete(const Exchange& exchange, const std::optional<QString>& failure)
{
    if (!isCapturing())
        return;
    const Clock::time_point now = Clock::now();
    const double duration = ExchangeMarks::secondsBetween(exchange.started, now);
    const ExchangeTiming timing = m_marks.timing(exchange.started, now, false);
    const std::optional<HttpMessage::ResponseHead>& head = m_reply->head();
    ExchangeUpdate::Reply reply;
    if (head)
        reply = {head->statusLine.code, head->headers,
                 CapturedBody::make(m_reply->keptBody(), HttpMessage::header(u"Content-Type", head->headers),
                                    m_reply->bodyTotal(), m_context->configuration().maximumBodyBytes)};
    m_context->callbacks.onExchangeFinished(
        exchange.id, ExchangeUpdate{.reply = std::move(reply), .duration = duration, .timing = timing,
                                    .failure = failure || head ? failure : std::optional(ProxyTexts::replyNotHttp())});
}

// A tunnel, or a connection whose protocol changed: bytes both ways, unseen,
// until either side ends.
void ProxyConnection::startPumps()
{
    m_clientReading = ClientReading::pump;
    if (!m_clientReadPending)
        pump(*m_client, *m_upstream, m_marks.up);
    pump(*m_upstream, *m_client, m_marks.down);
}

// A client read already asked for when the pumps started.
void ProxyConnection::pumpClientRead(QByteArrayView bytes, bool isComplete, int error)
{
    m_marks.up += bytes.size();
    const bool ended = error != 0 || isComplete;
    relay(*m_upstream, bytes, false, [this, ended] {
        if (ended)
            finish();
        else
            pump(*m_client, *m_upstream, m_marks.up);
    });
}

// Bytes from `from` to `to`, held in the kernel on the way, until `from` ends.
void ProxyConnection::pump(ProxyStream& from, ProxyStream& to, qint64& count)
{
    from.hold(ProxyStream::largestHold, [self = shared_from_this(), &from, &to, &count](const ProxyStream::Held& held) {
        count += held.count;
        self->pumped(from, to, count, held.count);
    });
}

// `held` bytes of a pump are sent on, and the next taken; none is the end.
void ProxyConnection::pumped(ProxyStream& from, ProxyStream& to, qint64& count, qint64 held)
{
    const bool ended = held == 0;
    passOn(from, to, held, false, [self = shared_from_this(), &from, &to, &count, ended] {
        if (ended)
            self->finish();
        else
            self->pump(from, to, count);
    });
}

void ProxyConnection::relay(ProxyStream& to, QByteArrayView bytes, bool last, std::function<void()> then)
{
    if (bytes.isEmpty() && !last) {
        then();
        return;
    }
    if (!bytes.isEmpty() && last)
        to.send(bytes, false, [](int) {});
    to.send(last ? QByteArrayView() : bytes, last, [self = shared_from_this(), then](int) { then(); });
}

// As relay(), for the `count` bytes `from` holds.
void ProxyConnection::passOn(ProxyStream& from, ProxyStream& to, qint64 count, bool last, std::function<void()> then)
{
    if (count == 0) {
        relay(to, {}, last, std::move(then));
        return;
    }
    if (!last) {
        to.sendHeld(from, count, [self = shared_from_this(), then](int) { then(); });
        return;
    }
    to.sendHeld(from, count, [](int) {});
    relay(to, {}, true, std::move(then));
}

void ProxyConnection::report(const Exchange& exchange, const std::optional<QString>& failure)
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
    stopWatchingOrigin();
    if (m_headTimer)
        m_context->loop->cancelTimer(std::exchange(m_headTimer, 0));
    if (const std::optional<Exchange> tunnel = std::exchange(m_openTunnel, std::nullopt))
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
    const HttpMessage::HostPort destination = HttpMessage::splitHostPort(head.requestLine.target, 443);
    unlessThisProxy(destination, ProxyTexts::notTunnellingToItself(), [this, head, destination] {
        const auto& isThisProcess = m_context->attribution.isThisProcess;
        if (m_context->upstreams.count(destination.host, destination.port) <= mostUpstreamsConnecting
            || !m_context->boundPort || !isThisProcess) {
            tunnelTo(head, destination);
            return;
        }
        const quint16 clientPort = m_client->remoteEndpoint().port;
        const quint16 proxyPort = *m_context->boundPort;
        m_context->loop->offLoop([isThisProcess, clientPort, proxyPort, weak = weak_from_this(), head, destination]() -> Work {
            const bool mine = isThisProcess(clientPort, proxyPort);
            return [weak, mine, head, destination] {
                const std::shared_ptr<ProxyConnection> self = weak.lock();
                if (!self || self->m_finished)
                    return;
                if (mine)
                    self->refuseLoop(destination.host, destination.port);
                else
                    self->tunnelTo(head, destination);
            };
        });
    });
}

void ProxyConnection::tunnelTo(const HttpMessage::Head& head, const HttpMessage::HostPort& destination)
{
    const Exchange exchange{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), Clock::now()};
    withProcessName([this, head, destination, exchange](std::optional<QString> name, bool awaited) {
        CapturedExchange record;
        record.id = exchange.id;
        record.startedAt = exchange.startedAt;
        record.method = QStringLiteral("CONNECT");
        record.url = QStringLiteral("https://") + urlHost(destination.host) + u':' + QString::number(destination.port);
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
