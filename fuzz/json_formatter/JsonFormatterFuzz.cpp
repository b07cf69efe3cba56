#include "FuzzTarget.h"

#include "Base/Text/JsonFormatter.h"

#include <cstdlib>

// Bytes from the clipboard or a captured body. What parses must print in both
// forms and read back as the same value, and printing in one pass must give
// the same bytes (or the same failure), and so must printing in pieces (or
// give nothing); what fails must name a position.
TESSARY_FUZZ_TARGET(JsonFormatter)
{
    using Base::JsonFormatter;
    using Base::JsonValue;
    const QByteArray bytes = fuzzBytes(data, size);
    const JsonFormatter::Parsed parsed = JsonFormatter::parse(QByteArrayView(bytes));
    const JsonFormatter::Printed printed = JsonFormatter::reformatUtf8(QByteArrayView(bytes), true);
    const std::optional<QByteArray> pieces = JsonFormatter::reformatUtf8InPieces(QByteArrayView(bytes), true, 1 + qsizetype(size % 7));
    if (pieces && (!std::holds_alternative<QByteArray>(printed) || *pieces != std::get<QByteArray>(printed)))
        std::abort();
    if (const auto* failure = std::get_if<JsonFormatter::Failure>(&parsed)) {
        const auto* sameFailure = std::get_if<JsonFormatter::Failure>(&printed);
        if (failure->message.isEmpty() || failure->line < 1 || failure->column < 1 || !sameFailure
            || !(*sameFailure == *failure))
            std::abort();
        return 0;
    }
    const JsonValue& value = std::get<JsonValue>(parsed);
    for (const bool pretty : {true, false}) {
        const JsonFormatter::Printed onePass = JsonFormatter::reformatUtf8(QByteArrayView(bytes), pretty);
        const auto* onePassBytes = std::get_if<QByteArray>(&onePass);
        if (!onePassBytes || *onePassBytes != JsonFormatter::formatUtf8(value, pretty))
            std::abort();
        const JsonFormatter::Parsed again = JsonFormatter::parse(JsonFormatter::format(value, pretty));
        const auto* reread = std::get_if<JsonValue>(&again);
        if (!reread || !(*reread == value))
            std::abort();
    }
    return 0;
}
