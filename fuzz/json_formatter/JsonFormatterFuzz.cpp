#include "FuzzTarget.h"

#include "Features/Clipboard/JsonFormatter.h"

#include <cstdlib>

// Bytes from the clipboard or a captured body. What parses must print in both
// forms and read back as the same value; what fails must name a position.
TESSARY_FUZZ_TARGET(JsonFormatter)
{
    using Features::Clipboard::JsonFormatter;
    using Features::Clipboard::JsonValue;
    const QByteArray bytes = fuzzBytes(data, size);
    const JsonFormatter::Parsed parsed = JsonFormatter::parse(QByteArrayView(bytes));
    if (const auto* failure = std::get_if<JsonFormatter::Failure>(&parsed)) {
        if (failure->message.isEmpty() || failure->line < 1 || failure->column < 1)
            std::abort();
        return 0;
    }
    const JsonValue& value = std::get<JsonValue>(parsed);
    for (const bool pretty : {true, false}) {
        const JsonFormatter::Parsed again = JsonFormatter::parse(JsonFormatter::format(value, pretty));
        const auto* reread = std::get_if<JsonValue>(&again);
        if (!reread || !(*reread == value))
            std::abort();
    }
    return 0;
}
