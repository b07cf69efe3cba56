#include "FuzzTarget.h"

#include "Features/Scripts/ArgumentSplitter.h"

#include <variant>

// An argument line as a person types it, or as a rule stored it.
TESSARY_FUZZ_TARGET(ArgumentSplitter)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const auto split = Features::Scripts::ArgumentSplitter::split(text);
    if (const auto* words = std::get_if<QStringList>(&split)) {
        qsizetype length = 0;
        for (const QString& word : *words)
            length += word.size();
        // Splitting only ever drops quotes, backslashes and spaces.
        if (length > text.size())
            __builtin_trap();
    }
    return 0;
}
