#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/HttpMessage.h"
#include "Features/NetworkInspector/Http/ReplyFraming.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

using Features::NetworkInspector::HttpMessage;
using Features::NetworkInspector::ReplyFraming;
using Step = ReplyFraming::Step;

namespace {

// What a request may have offered to switch to, by the first byte's low bits.
QStringList offeredBy(uint8_t choice)
{
    switch (choice % 4) {
    case 1:
        return {QStringLiteral("websocket")};
    case 2:
        return {QStringLiteral("h2c"), QStringLiteral("WebSocket")};
    case 3:
        return {QStringLiteral("foo/2")};
    default:
        return {};
    }
}

QStringList elementsOf(const HttpMessage::Headers& headers, QStringView name)
{
    QStringList elements;
    for (const QString& element : HttpMessage::header(name, headers).value_or(QString()).split(u',')) {
        if (!element.trimmed().isEmpty())
            elements.append(element.trimmed().toLower());
    }
    return elements;
}

// A 101 answers an offer when every protocol it names was offered, by name
// or by name and version.
bool answersTheOffer(const HttpMessage::Headers& headers, const QStringList& offered)
{
    const QStringList named = elementsOf(headers, u"Upgrade");
    return !named.isEmpty() && std::all_of(named.cbegin(), named.cend(), [&offered](const QString& protocol) {
        return std::any_of(offered.cbegin(), offered.cend(), [&protocol](const QString& each) {
            const QString name = each.toLower().section(u'/', 0, 0);
            return protocol == each.toLower() || protocol.section(u'/', 0, 0) == name;
        });
    });
}

// A head as it reached the client holds none of the origin's hop-by-hop
// fields (a 101 keeps its own), says close no more than once, and, with a
// transfer coding, no length.
void checkPassedHead(QByteArrayView bytes, const HttpMessage::ResponseHead& head)
{
    static const QSet<QByteArray> hop{"proxy-connection", "keep-alive", "te", "upgrade"};
    if (head.statusLine.code == 101)
        return;
    const QList<QByteArray> names = HttpMessage::fieldNames(bytes.first(head.bodyOffset));
    for (const QByteArray& name : names) {
        if (hop.contains(name))
            __builtin_trap();
    }
    if (names.count("connection") > 1)
        __builtin_trap();
    if (names.contains("connection") && elementsOf(head.headers, u"Connection") != QStringList{QStringLiteral("close")})
        __builtin_trap();
    if (names.contains("transfer-encoding") && names.contains("content-length"))
        __builtin_trap();
}

} // namespace

// A reply from any origin, for a request that offered (or did not offer) to
// switch protocols, cut into reads of the second byte's size: which head is
// final and what the client is given. Every 1xx but 101 is interim and never
// final; a 101 is final only where it answers what the request offered, and
// is a bad reply otherwise; every head that passes holds no hop-by-hop
// field of the origin's, and none with a coding holds a length.
TESSARY_FUZZ_TARGET(ReplySemantics)
{
    if (size < 2)
        return 0;
    const QStringList offered = offeredBy(data[0]);
    const bool isHead = data[0] & 4;
    const bool closeAfter = data[0] & 8;
    const qsizetype readSize = qsizetype(data[1] % 64) + 1;
    const QByteArray reply = fuzzBytes(data + 2, size - 2);

    ReplyFraming framing(isHead, 1 << 20, offered);
    if (closeAfter)
        framing.closeAfter();
    QByteArray passed;
    Step step = Step::more;
    for (qsizetype at = 0; at < reply.size() && step == Step::more; at += readSize) {
        const QByteArrayView piece = QByteArrayView(reply).sliced(at, std::min(readSize, reply.size() - at));
        step = framing.take(piece, at + piece.size() == reply.size());
        passed += framing.passing();
    }

    const std::optional<HttpMessage::ResponseHead>& final = framing.head();
    if (final) {
        const int code = final->statusLine.code;
        if (code >= 100 && code < 200 && code != 101)
            __builtin_trap();
        const bool switches = code == 101 && step != Step::refused;
        if (switches && (step != Step::upgraded || !answersTheOffer(final->headers, offered)))
            __builtin_trap();
        // A bad reply either way: unasked for, or with a head peers could
        // read otherwise. Interim heads before it may have passed; it has not.
        if (code == 101 && !answersTheOffer(final->headers, offered)) {
            if (step != Step::refused || framing.finalHeadPassed())
                __builtin_trap();
            for (qsizetype at = 0; at < passed.size();) {
                const std::optional<HttpMessage::ResponseHead> head = HttpMessage::parseResponse(QByteArrayView(passed).sliced(at));
                if (!head || head->statusLine.code < 100 || head->statusLine.code >= 200 || head->statusLine.code == 101)
                    __builtin_trap();
                at += head->bodyOffset;
            }
            if (final->framing.kind != HttpMessage::Framing::Kind::faultyHead
                && framing.fault() != ReplyFraming::Fault::unaskedSwitch)
                __builtin_trap();
        }
    }
    if (step == Step::upgraded && (!final || final->statusLine.code != 101))
        __builtin_trap();
    if (framing.keepsAlive() && closeAfter)
        __builtin_trap();

    // The heads the client was given, interim ones first, in order.
    if (!framing.finalHeadPassed())
        return 0;
    for (qsizetype at = 0; at < passed.size();) {
        const std::optional<HttpMessage::ResponseHead> head = HttpMessage::parseResponse(QByteArrayView(passed).sliced(at));
        if (!head)
            __builtin_trap();
        checkPassedHead(QByteArrayView(passed).sliced(at), *head);
        const int code = head->statusLine.code;
        if (code < 100 || code >= 200 || code == 101) {
            if (code != final->statusLine.code)
                __builtin_trap();
            break;
        }
        at += head->bodyOffset;
    }
    return 0;
}
