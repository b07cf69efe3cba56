#pragma once

#include "Features/NetworkInspector/Http/BodyFollower.h"
#include "Features/NetworkInspector/Http/HeadEndScanner.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace Features::NetworkInspector {

// A reply as it passes from the origin to the client: where it ends, and the
// head and first body bytes kept for the record. Every 1xx but 101 is an
// interim reply (RFC 9110 §15.2): it passes and the next head is read. A 101
// hands the connection over to the protocol agreed, but only where the
// request offered that protocol (RFC 9110 §7.8). The final head is held back
// until it is whole and says for certain where the reply ends. Every head
// goes on without the origin's hop-by-hop fields (HopByHop; a 101 keeps
// them) and without a Content-Length that a coding overrules, the final one
// saying "Connection: close" where the client's connection ends after it;
// bytes past the end are not passed on, and nothing else is changed.
class ReplyFraming {
public:
    // `refused`: the reply goes no further (fault() says why); nothing more of it may pass.
    enum class Step { more, complete, upgraded, refused };
    enum class Fault {
        none,
        // Where the reply ends cannot be told (from its head, or its chunks broke).
        endUnclear,
        // A 101 to a request that offered no such protocol.
        unaskedSwitch,
    };

    // `keptLimit`: the body bytes a record keeps; the head and one read more
    // are kept besides. `offeredProtocols`: what the request's Upgrade
    // offered (HopByHop::offeredProtocols).
    ReplyFraming(bool isHeadRequest, qint64 keptLimit, QStringList offeredProtocols = {});

    // The next bytes from the origin; `last` when it sends nothing after them.
    Step take(QByteArrayView bytes, bool last = false);
    // What goes on to the client after the last take; valid until the next.
    QByteArrayView passing() const { return m_passing; }
    // How many of the next bytes may pass unseen: none while the head is
    // being read or the record keeps more of the body; in a chunked body
    // what is left of a chunk, when that is more than one read; else what
    // is left of the body.
    std::optional<qint64> unseenRoom() const;
    // The next `count` bytes passed unseen.
    Step passed(qint64 count);
    // Whether the client has had the final head: refused before, it can still be answered.
    bool finalHeadPassed() const { return m_finalHeadPassed; }
    Fault fault() const { return m_fault; }
    // The client's connection ends after this reply, whatever its head says;
    // said before the final head passes, that head says so.
    void closeAfter() { m_closeAfter = true; }
    // While the request is still on its way to the origin, a final head that
    // comes ends the client's connection after its reply; an interim one
    // (the 100 an upload waits for) does not.
    void requestStillComing(bool coming) { m_requestStillComing = coming; }
    // Whether the client's connection may carry another request once this
    // reply is complete: its final head passed saying so (HTTP/1.1, no close
    // option, an end that is not the close), with the request all sent, and
    // closeAfter() came no sooner. The origin's connection may then carry
    // another too, unless it sent bytes past the reply's end.
    bool keepsAlive() const { return m_keepsAlive; }
    bool readPastItsEnd() const { return m_readPastItsEnd; }

    // The final head (or the 101), once read.
    const std::optional<HttpMessage::ResponseHead>& head() const { return m_head; }
    // Every byte of the reply so far, heads included.
    qint64 received() const { return m_received; }
    // The first body bytes, as far as they were kept.
    QByteArrayView keptBody() const;
    // How many body bytes there were.
    qint64 bodyTotal() const { return m_bodyBytes; }

private:
    Step readHeads();
    Step afterHead();
    Step follow(QByteArrayView bytes);
    Step refuse(Fault fault);

    bool m_isHeadRequest;
    qint64 m_keptLimit;
    qint64 m_collectLimit;
    QStringList m_offeredProtocols;
    QByteArray m_collected;
    qint64 m_received = 0;
    qsizetype m_headStart = 0;
    // The collected bytes from here on are held back.
    qsizetype m_heldFrom = 0;
    // The interim heads read since the last bytes passed, as they go on.
    QByteArray m_interim;
    HeadEndScanner m_headEnd;
    qint64 m_bodyStart = 0;
    qint64 m_bodyBytes = 0;
    std::optional<HttpMessage::ResponseHead> m_head;
    std::optional<BodyFollower> m_body;
    // Once no head is looked for, everything passes as it comes.
    bool m_isHttp = true;
    bool m_finalHeadPassed = false;
    bool m_closeAfter = false;
    bool m_requestStillComing = false;
    bool m_keepsAlive = false;
    bool m_readPastItsEnd = false;
    Fault m_fault = Fault::none;
    QByteArrayView m_passing;
    QByteArray m_rewritten;
};

} // namespace Features::NetworkInspector
