#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/HttpMessage.h"

using Features::NetworkInspector::HttpMessage;

// Heads arrive from any local client and from any origin the proxy reaches.
TESSARY_FUZZ_TARGET(HttpHead)
{
    const QByteArray bytes = fuzzBytes(data, size);
    HttpMessage::headLength(bytes);
    if (const auto request = HttpMessage::parseRequest(bytes)) {
        HttpMessage::splitHostPort(request->requestLine.target, 443);
        HttpMessage::splitHostPort(HttpMessage::header(u"Host", request->headers).value_or(QString()), 80);
        HttpMessage::expectedBodyLength(request->headers);
        if (request->bodyOffset > bytes.size())
            __builtin_trap();
    }
    if (const auto response = HttpMessage::parseResponse(bytes)) {
        HttpMessage::expectedBodyLength(response->headers);
        if (response->statusLine.code < 100 || response->statusLine.code > 599)
            __builtin_trap();
    }
    return 0;
}
