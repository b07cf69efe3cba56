#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/HttpMessage.h"

using Features::NetworkInspector::HttpMessage;
using Kind = HttpMessage::Framing::Kind;

namespace {

// A head whose length a chunked coding overrules goes on without it, and is
// then read as chunked alone.
void checkFraming(QByteArrayView head, const HttpMessage::Framing& framing)
{
    if (framing.kind == Kind::length && framing.length < 0)
        __builtin_trap();
    if (framing.kind != Kind::chunked || !framing.lengthBeside)
        return;
    const QByteArray without = HttpMessage::withoutContentLength(head);
    if (without.size() >= head.size() || HttpMessage::framing(without) != HttpMessage::Framing{Kind::chunked})
        __builtin_trap();
}

} // namespace

// Heads arrive from any local client and from any origin the proxy reaches.
TESSARY_FUZZ_TARGET(HttpHead)
{
    const QByteArray bytes = fuzzBytes(data, size);
    HttpMessage::headLength(bytes);
    if (const auto request = HttpMessage::parseRequest(bytes)) {
        HttpMessage::splitHostPort(request->requestLine.target, 443);
        HttpMessage::splitHostPort(HttpMessage::header(u"Host", request->headers).value_or(QString()), 80);
        if (request->bodyOffset > bytes.size())
            __builtin_trap();
        checkFraming(QByteArrayView(bytes).first(request->bodyOffset), request->framing);
    }
    if (const auto response = HttpMessage::parseResponse(bytes)) {
        if (response->statusLine.code < 100 || response->statusLine.code > 599)
            __builtin_trap();
        checkFraming(QByteArrayView(bytes).first(response->bodyOffset), response->framing);
    }
    return 0;
}
