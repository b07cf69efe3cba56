#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/HttpMessage.h"

using Features::NetworkInspector::HttpMessage;
using Kind = HttpMessage::Framing::Kind;

namespace {

// A head whose length a coding overrules goes on without it, and is then
// read by its coding alone.
void checkFraming(QByteArrayView head, const HttpMessage::Framing& framing)
{
    if (framing.kind == Kind::length && framing.length < 0)
        __builtin_trap();
    if (!framing.lengthBeside)
        return;
    if (framing.kind != Kind::chunked && framing.kind != Kind::codedToTheClose)
        __builtin_trap();
    const QByteArray without = HttpMessage::rebuilt(HttpMessage::firstLine(head), head, {"content-length"});
    if (HttpMessage::framing(without) != HttpMessage::Framing{framing.kind}
        || HttpMessage::fieldNames(without).contains("content-length"))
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
