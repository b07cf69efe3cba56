#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/HeadEndScanner.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <algorithm>

using Features::NetworkInspector::HeadEndScanner;
using Features::NetworkInspector::HttpMessage;

// A head comes from any client or origin cut into reads however the network
// cuts it: it ends in the same place read whole, in pieces, or as the
// parsers find it. The first byte chooses the read size.
TESSARY_FUZZ_TARGET(HeadEndScanner)
{
    if (size == 0)
        return 0;
    const qsizetype readSize = qsizetype(data[0] % 32) + 1;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    HeadEndScanner whole;
    const bool found = whole.grew(bytes);
    HeadEndScanner pieces;
    int changes = 0;
    for (qsizetype to = std::min(readSize, bytes.size()); to > 0; to = std::min(to + readSize, bytes.size())) {
        changes += pieces.grew(QByteArrayView(bytes).first(to)) ? 1 : 0;
        if (to == bytes.size())
            break;
    }
    const std::optional<qsizetype> end = HttpMessage::headLength(bytes);
    if (found != end.has_value() || whole.end() != end || pieces.end() != end || changes != (end ? 1 : 0))
        __builtin_trap();
    if (end && (*end > bytes.size() || bytes.at(*end - 1) != '\n'))
        __builtin_trap();
    // A head read whole says where its body starts just as the scanner does.
    if (const auto request = HttpMessage::parseRequest(bytes); request && request->bodyOffset != end)
        __builtin_trap();
    if (const auto reply = HttpMessage::parseResponse(bytes); reply && reply->bodyOffset != end)
        __builtin_trap();
    return 0;
}
