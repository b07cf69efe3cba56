#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/ChunkParser.h"

using Features::NetworkInspector::ChunkParser;

// A chunked reply comes from any origin; where it ends must not depend on how
// the network cut it into reads. The first byte chooses the read size.
TESSARY_FUZZ_TARGET(ChunkParser)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    const qsizetype readSize = qsizetype(data[0] % 17) + 1;
    ChunkParser whole;
    const std::optional<qsizetype> end = whole.feed(bytes);
    ChunkParser pieces;
    std::optional<qsizetype> piecesEnd;
    for (qsizetype from = 0; from < bytes.size() && !piecesEnd; from += readSize) {
        const QByteArrayView piece = QByteArrayView(bytes).sliced(from, std::min(readSize, bytes.size() - from));
        if (const auto within = pieces.feed(piece))
            piecesEnd = from + *within;
    }
    if (end != piecesEnd || whole.isMalformed() != pieces.isMalformed() || (end && *end > bytes.size()))
        __builtin_trap();
    return 0;
}
