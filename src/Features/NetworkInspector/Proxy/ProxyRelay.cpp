#include "Features/NetworkInspector/Proxy/ProxyRelay.h"

#include "Base/SystemError.h"
#include "Features/NetworkInspector/Http/HopByHop.h"
#include "Features/NetworkInspector/Http/ReplyFraming.h"
#include "Features/NetworkInspector/Proxy/ProxyContext.h"
#include "Features/NetworkInspector/Proxy/ProxyTexts.h"
#include "Platform/Network/Proxy/ProxyEventLoop.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

using Platform::ProxyStream;
using Clock = ExchangeMarks::Clock;

const QByteArray connectionEstablished("HTTP/1.1 200 Connection Established\r\n\r\n");

} // namespace

ProxyRelay::ProxyRelay(ProxyContext& context, ProxyStream& client, ExchangeMarks& marks, Owner& owner)
    : m_context(context)
    , m_client(client)
    , m_marks(marks)
    , m_owner(owner)
{
}

ProxyRelay::~ProxyRelay() = default;

bool ProxyRelay::isCapturing() const
{
    return m_context.capturing.load(std::memory_order_relaxed);
}

void ProxyRelay::begin(const ExchangeStart& exchange, const HttpMessage::Head& head, QByteArrayView initial,
                       const BodyFollower& follower, qint64 maximumBodyBytes, bool followed)
{
    m_exchange = exchange;
    m_isHeadRequest = head.requestLine.method == u"HEAD";
    m_clientKeeps = HttpMessage::keepsConnection(head.requestLine.version, head.headers);
    m_offeredProtocols = HopByHop::offeredProtocols(head.headers);
    m_resendable = HttpMessage::isIdempotent(head.requestLine.method) && follower.isDone();
    m_requestBody.follower = follower;
    m_requestBody.contentType = HttpMessage::header(u"Content-Type", head.headers);
    m_requestBody.limit = CapturedBody::keptLimit(maximumBodyBytes);
    m_requestBody.kept = initial.first(std::min<qint64>(initial.size(), m_requestBody.limit)).toByteArray();
    m_requestBody.received = initial.size();
    using Kind = HttpMessage::Framing::Kind;
    if (head.framing.kind == Kind::unstated)
        m_requestReading = followed ? ClientReading::none : ClientReading::watch;
    else if (m_requestBody.follower.isDone())
        m_requestReading = ClientReading::none;
    else
        m_requestReading = head.framing.kind == Kind::chunked ? ClientReading::chunkedBody : ClientReading::body;
}

void ProxyRelay::forward(ProxyStream& upstream, const QByteArray& request, Origin origin)
{
    m_upstream = &upstream;
    m_resendable = m_resendable && origin == Origin::kept;
    sendRequest(request);
    expectReply();
    if (origin == Origin::kept) {
        m_replyReadPending = true;
        originMoved();
    } else {
        readReply();
    }
    m_clientReading = m_requestReading;
    if (m_clientReading == ClientReading::watch)
        readClient();
    else if (m_clientReading != ClientReading::none)
        nextRequestBody();
}

void ProxyRelay::keptOriginRead(const ProxyStream::Read& read)
{
    replyRead(read.bytes, read.isComplete, read.error);
}

// The client is not read again: all of the request came with its head.
void ProxyRelay::resend(ProxyStream& upstream, const QByteArray& request)
{
    m_upstream = &upstream;
    m_resendable = false;
    sendRequest(request);
    expectReply();
    readReply();
}

void ProxyRelay::sendRequest(const QByteArray& request)
{
    m_upstream->send(request, false, [keep = std::weak_ptr(m_owner.keep()), this](int) {
        if (keep.lock())
            ExchangeMarks::mark(m_marks.sent, Clock::now());
    });
}

void ProxyRelay::expectReply()
{
    m_reply = std::make_unique<ReplyFraming>(
        m_isHeadRequest, CapturedBody::keptLimit(m_context.configuration().maximumBodyBytes), m_offeredProtocols);
    if (!m_clientKeeps)
        m_reply->closeAfter();
}

void ProxyRelay::tunnel(ProxyStream& upstream, const QByteArray& early)
{
    m_upstream = &upstream;
    relay(m_client, connectionEstablished, false, [this, early] {
        if (!early.isEmpty())
            m_upstream->send(early, false, [](int) {});
        startPumps();
    });
}

void ProxyRelay::readClient()
{
    m_clientReadPending = true;
    m_client.receive([keep = m_owner.keep(), this](const ProxyStream::Read& read) {
        m_clientReadPending = false;
        clientRead(m_clientReading, read.bytes, read.isComplete, read.error);
    });
}

void ProxyRelay::clientRead(ClientReading reading, QByteArrayView bytes, bool isComplete, int error)
{
    switch (reading) {
    case ClientReading::body:
        bodyRead(bytes, isComplete, error);
        return;
    case ClientReading::chunkedBody:
        chunkedBodyRead(bytes, isComplete, error);
        return;
    case ClientReading::watch:
        watchRead(bytes, isComplete, error);
        return;
    case ClientReading::pump:
        pumpClientRead(bytes, isComplete, error);
        return;
    case ClientReading::handBack:
        handBackRead(bytes, isComplete, error);
        return;
    case ClientReading::none:
        return;
    }
}

void ProxyRelay::keepRequestBody(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        originMoved();
    m_requestBody.received += bytes.size();
    const qint64 room = m_requestBody.limit - m_requestBody.kept.size();
    if (room > 0)
        m_requestBody.kept.append(bytes.data(), std::min<qint64>(room, bytes.size()));
}

void ProxyRelay::recordRequestBody()
{
    if (!isCapturing() || !m_exchange)
        return;
    const CapturedBody body = CapturedBody::make(m_requestBody.kept, m_requestBody.contentType,
                                                 m_requestBody.received, m_context.configuration().maximumBodyBytes);
    m_context.callbacks.onExchangeFinished(m_exchange->id, ExchangeUpdate{.requestBody = body});
}

// Once the record holds what it keeps of the request body, the rest passes
// unseen: no more than is left of a length or of a chunk.
void ProxyRelay::nextRequestBody()
{
    const std::optional<qint64> room = m_requestBody.follower.unseenRoom();
    if (m_requestBody.kept.size() < m_requestBody.limit || !room) {
        readClient();
        return;
    }
    holdClient(std::min(*room, ProxyStream::largestHold));
}

void ProxyRelay::holdClient(qint64 most)
{
    m_clientReadPending = true;
    m_client.hold(most, [keep = m_owner.keep(), this](const ProxyStream::Held& held) {
        m_clientReadPending = false;
        clientHeld(m_clientReading, held.count, held.isComplete, held.error);
    });
}

void ProxyRelay::clientHeld(ClientReading reading, qint64 count, bool isComplete, int error)
{
    if (count > 0)
        originMoved();
    m_requestBody.received += count;
    m_requestBody.follower.passed(count);
    const SendOn passOnHeld = [this, count](std::function<void()> then) {
        passOn(m_client, *m_upstream, count, false, std::move(then));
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
        pumped(m_client, *m_upstream, m_marks.up, error != 0 || count == 0 ? 0 : count);
        return;
    case ClientReading::watch:
    case ClientReading::handBack:
    case ClientReading::none:
        return;
    }
}

void ProxyRelay::bodyRead(QByteArrayView read, bool isComplete, int error)
{
    // What follows the body is the next request.
    const QByteArrayView bytes = read.first(m_requestBody.follower.take(read).value_or(0));
    m_following.append(read.sliced(bytes.size()));
    keepRequestBody(bytes);
    bodyMoved(bytes.size(), error != 0 || isComplete,
              [this, bytes](std::function<void()> then) { relay(*m_upstream, bytes, false, std::move(then)); });
}

// The next `count` bytes of a body of known length, read or held, counted.
void ProxyRelay::bodyMoved(qint64 count, bool ended, const SendOn& sendOn)
{
    if (!ended && !m_requestBody.follower.isDone()) {
        sendOn([this] { nextRequestBody(); });
        return;
    }
    recordRequestBody();
    m_clientReading = ClientReading::none;
    if (count == 0) {
        if (ended)
            m_owner.finish();
        return;
    }
    sendOn([this, ended] {
        if (ended)
            m_owner.finish();
    });
}

void ProxyRelay::chunkedBodyRead(QByteArrayView read, bool isComplete, int error)
{
    const std::optional<qsizetype> count = m_requestBody.follower.take(read);
    if (!count) {
        refuseRequestBody();
        return;
    }
    const QByteArrayView bytes = read.first(*count);
    m_following.append(read.sliced(*count));
    keepRequestBody(bytes);
    chunkedBodyMoved(bytes.size(), isComplete, error,
                     [this, bytes](std::function<void()> then) { relay(*m_upstream, bytes, false, std::move(then)); });
}

// A chunked body is relayed as it comes until it ends or the client ends it,
// its record refreshed after every piece.
void ProxyRelay::chunkedBodyMoved(qint64 count, bool isComplete, int error, const SendOn& sendOn)
{
    recordRequestBody();
    m_clientEnded = m_clientEnded || isComplete;
    if (error != 0) {
        m_owner.finish();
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
void ProxyRelay::refuseRequestBody()
{
    m_clientReading = ClientReading::none;
    recordRequestBody();
    stopWatchingOrigin();
    abandonOrigin();
    const QString text = ProxyTexts::requestEndUnclear();
    if (m_exchange)
        m_owner.report(*m_exchange, text);
    if (m_reply && m_reply->finalHeadPassed())
        m_owner.finish();
    else
        m_owner.refuse(400, QStringLiteral("Bad Request"), text);
}

// A client that ends its sending after a request without a body still waits
// for the reply: only a broken connection ends the exchange here. What it
// sends meanwhile is its next request, kept for then and read no further
// until this one is answered.
void ProxyRelay::watchRead(QByteArrayView bytes, bool isComplete, int error)
{
    m_following.append(bytes);
    m_clientEnded = m_clientEnded || isComplete;
    if (error != 0)
        m_owner.finish();
    else if (isComplete || !bytes.isEmpty())
        m_clientReading = ClientReading::none;
    else
        readClient();
}

// A read still asked for when the reply completed: its bytes start the next request.
void ProxyRelay::handBackRead(QByteArrayView bytes, bool isComplete, int error)
{
    m_following.append(bytes);
    if (error != 0 || (isComplete && m_following.isEmpty()))
        m_owner.finish();
    else
        m_owner.carryOn(std::exchange(m_following, {}));
}

bool ProxyRelay::carriesOn() const
{
    return m_reply->keepsAlive() && m_requestBody.follower.isDone() && !m_clientEnded;
}

// The origin's part is over: its connection is kept for the client's next
// request, unless it sent more than the reply, and is otherwise closed.
void ProxyRelay::handBack()
{
    m_originAbandoned = true;
    if (m_reply->readPastItsEnd())
        m_owner.dropOrigin();
    else
        m_owner.keepOrigin();
    m_owner.betweenExchanges();
    if (m_clientReadPending) {
        m_clientReading = ClientReading::handBack;
        return;
    }
    m_owner.carryOn(std::exchange(m_following, {}));
}

void ProxyRelay::readReply()
{
    m_replyReadPending = true;
    originMoved();
    m_upstream->receive([keep = m_owner.keep(), this](const ProxyStream::Read& read) {
        replyRead(read.bytes, read.isComplete, read.error);
    });
}

void ProxyRelay::replyRead(QByteArrayView bytes, bool isComplete, int error)
{
    m_replyReadPending = false;
    if (m_originAbandoned)
        return;
    // A kept connection may have been closed by the origin just as the request went.
    if (std::exchange(m_resendable, false) && bytes.isEmpty() && (isComplete || error != 0)
        && m_reply->received() == 0) {
        m_replyReadPending = true;
        m_owner.resendOnNewOrigin(*m_exchange);
        return;
    }
    if (!bytes.isEmpty() && m_reply->received() == 0) {
        ExchangeMarks::mark(m_marks.firstByte, Clock::now());
        // A timer due later than the shorter wait from now would come too late.
        if (m_context.limits.betweenBytes < m_context.limits.firstByte)
            armOriginDeadline(m_context.limits.betweenBytes);
    }
    // A final reply that comes before the request has all gone ends the connection.
    m_reply->requestStillComing(!m_requestBody.follower.isDone());
    if (m_clientEnded)
        m_reply->closeAfter();
    const ReplyFraming::Step step = m_reply->take(bytes, isComplete);
    if (error != 0) {
        m_owner.report(*m_exchange, Base::systemErrorText(error));
        m_owner.finish();
        return;
    }
    if (step == ReplyFraming::Step::refused) {
        refuseReply();
        return;
    }
    const QByteArrayView passing = m_reply->passing();
    if (step == ReplyFraming::Step::upgraded) {
        // Both ways from here, as a tunnel: silence is the peers' own affair.
        stopWatchingOrigin();
        complete();
        relay(m_client, passing, false, [this] { startPumps(); });
        return;
    }
    if (isComplete || step == ReplyFraming::Step::complete) {
        stopWatchingOrigin();
        const bool next = step == ReplyFraming::Step::complete && carriesOn();
        relay(m_client, passing, !next, [this, next] {
            if (next)
                handBack();
            else
                m_owner.finish();
        });
        // Recorded once the client has the end: it need not wait for the record.
        complete();
        return;
    }
    relay(m_client, passing, false, [this] { nextReply(); });
}

// A reply that cannot go on (its end cannot be told, or it switches to a
// protocol never offered) goes no further: a client that has none
// of it yet is answered 502, one that has its head is closed.
void ProxyRelay::refuseReply()
{
    stopWatchingOrigin();
    abandonOrigin();
    const QString text = m_reply->fault() == ReplyFraming::Fault::unaskedSwitch ? ProxyTexts::unaskedSwitch()
                                                                                 : ProxyTexts::replyEndUnclear();
    complete(text);
    if (m_reply->finalHeadPassed())
        m_owner.finish();
    else
        m_owner.refuse(502, QStringLiteral("Bad Gateway"), text);
}

// Once the record has what it keeps and the end is a count of bytes (or the
// close), the rest passes unseen.
void ProxyRelay::nextReply()
{
    if (const std::optional<qint64> room = m_reply->unseenRoom())
        holdReply(*room);
    else
        readReply();
}

void ProxyRelay::holdReply(qint64 room)
{
    m_replyReadPending = true;
    originMoved();
    m_upstream->hold(std::min(room, ProxyStream::largestHold), [keep = m_owner.keep(), this](const ProxyStream::Held& held) {
        replyHeld(held.count, held.isComplete, held.error);
    });
}

void ProxyRelay::replyHeld(qint64 count, bool isComplete, int error)
{
    m_replyReadPending = false;
    if (m_originAbandoned)
        return;
    if (error != 0) {
        m_owner.report(*m_exchange, Base::systemErrorText(error));
        m_owner.finish();
        return;
    }
    const bool whole = !isComplete && m_reply->passed(count) == ReplyFraming::Step::complete;
    const bool ended = isComplete || whole;
    if (ended) {
        stopWatchingOrigin();
        complete();
    }
    const bool next = whole && carriesOn();
    passOn(*m_upstream, m_client, count, ended && !next, [this, ended, next] {
        if (next)
            handBack();
        else if (ended)
            m_owner.finish();
        else
            nextReply();
    });
}

void ProxyRelay::complete(const std::optional<QString>& failure)
{
    if (!isCapturing())
        return;
    const Clock::time_point now = Clock::now();
    const double duration = ExchangeMarks::secondsBetween(m_exchange->started, now);
    const ExchangeTiming timing = m_marks.timing(m_exchange->started, now, false);
    const std::optional<HttpMessage::ResponseHead>& head = m_reply->head();
    ExchangeUpdate::Reply reply;
    if (head)
        reply = {head->statusLine.code, head->headers,
                 CapturedBody::make(m_reply->keptBody(), HttpMessage::header(u"Content-Type", head->headers),
                                    m_reply->bodyTotal(), m_context.configuration().maximumBodyBytes)};
    m_context.callbacks.onExchangeFinished(
        m_exchange->id, ExchangeUpdate{.reply = std::move(reply), .duration = duration, .timing = timing,
                                       .failure = failure || head ? failure : std::optional(ProxyTexts::replyNotHttp())});
}

void ProxyRelay::watchOrigin(const QString& host)
{
    m_originHost = host;
    originMoved();
    armOriginDeadline(m_context.limits.firstByte);
}

void ProxyRelay::armOriginDeadline(std::chrono::milliseconds in)
{
    m_context.loop->cancelTimer(std::exchange(m_originTimer, 0));
    m_originTimer = m_context.loop->after(in, [keep = std::weak_ptr(m_owner.keep()), this] {
        if (keep.lock())
            originDeadline();
    });
}

// The timer is armed once for each wait and looks, when it fires, at how long
// the origin has really been silent, so that moving bytes costs no timer.
void ProxyRelay::originDeadline()
{
    m_originTimer = 0;
    const bool answered = m_reply && m_reply->received() > 0;
    const std::chrono::milliseconds allowed = answered ? m_context.limits.betweenBytes : m_context.limits.firstByte;
    // Waiting for the client to take what came is not the origin's silence.
    if (m_reply && !m_replyReadPending) {
        armOriginDeadline(allowed);
        return;
    }
    const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(m_context.loop->now() - m_originMovedAt);
    if (silent < allowed) {
        armOriginDeadline(allowed - silent);
        return;
    }
    abandonOrigin();
    if (answered) {
        m_owner.report(*m_exchange, ProxyTexts::originStalled(m_originHost, allowed));
        m_owner.finish();
        return;
    }
    const QString text = ProxyTexts::originSilent(m_originHost, allowed);
    m_owner.report(*m_exchange, text);
    m_owner.refuse(504, QStringLiteral("Gateway Timeout"), text);
}

void ProxyRelay::originMoved()
{
    m_originMovedAt = m_context.loop->now();
}

void ProxyRelay::stopWatchingOrigin()
{
    if (m_originTimer)
        m_context.loop->cancelTimer(std::exchange(m_originTimer, 0));
}

// Closes the origin's side at once; the client's follows its answer.
void ProxyRelay::abandonOrigin()
{
    m_originAbandoned = true;
    m_owner.dropOrigin();
}

// A tunnel, or a connection whose protocol changed: bytes both ways, unseen,
// until either side ends.
void ProxyRelay::startPumps()
{
    m_clientReading = ClientReading::pump;
    if (!m_clientReadPending)
        pump(m_client, *m_upstream, m_marks.up);
    pump(*m_upstream, m_client, m_marks.down);
}

// A client read already asked for when the pumps started.
void ProxyRelay::pumpClientRead(QByteArrayView bytes, bool isComplete, int error)
{
    m_marks.up += bytes.size();
    const bool ended = error != 0 || isComplete;
    relay(*m_upstream, bytes, false, [this, ended] {
        if (ended)
            m_owner.finish();
        else
            pump(m_client, *m_upstream, m_marks.up);
    });
}

// Bytes from `from` to `to`, held in the kernel on the way, until `from` ends.
void ProxyRelay::pump(ProxyStream& from, ProxyStream& to, qint64& count)
{
    from.hold(ProxyStream::largestHold, [keep = m_owner.keep(), this, &from, &to, &count](const ProxyStream::Held& held) {
        count += held.count;
        pumped(from, to, count, held.count);
    });
}

// `held` bytes of a pump are sent on, and the next taken; none is the end.
void ProxyRelay::pumped(ProxyStream& from, ProxyStream& to, qint64& count, qint64 held)
{
    const bool ended = held == 0;
    passOn(from, to, held, false, [keep = m_owner.keep(), this, &from, &to, &count, ended] {
        if (ended)
            m_owner.finish();
        else
            pump(from, to, count);
    });
}

void ProxyRelay::relay(ProxyStream& to, QByteArrayView bytes, bool last, std::function<void()> then)
{
    if (bytes.isEmpty() && !last) {
        then();
        return;
    }
    if (!bytes.isEmpty() && last)
        to.send(bytes, false, [](int) {});
    to.send(last ? QByteArrayView() : bytes, last, [keep = m_owner.keep(), then](int) { then(); });
}

// As relay(), for the `count` bytes `from` holds.
void ProxyRelay::passOn(ProxyStream& from, ProxyStream& to, qint64 count, bool last, std::function<void()> then)
{
    if (count == 0) {
        relay(to, {}, last, std::move(then));
        return;
    }
    if (!last) {
        to.sendHeld(from, count, [keep = m_owner.keep(), then](int) { then(); });
        return;
    }
    to.sendHeld(from, count, [](int) {});
    relay(to, {}, true, std::move(then));
}

} // namespace Features::NetworkInspector
