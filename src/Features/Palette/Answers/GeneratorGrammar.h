#pragma once

#include "Features/Palette/Answers/Generator.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace Features::Palette {

// The keyword grammar of generator requests and its plain argument readers.
// Each reader gives nothing (not this kind of request), a refusal, or a value.
class GeneratorGrammar {
public:
    template <typename Value>
    using Reading = std::optional<std::variant<Value, Generator::Refusal>>;

    static std::optional<Generator> parse(const QString& text, const QTimeZone& timeZone);

    // ASCII digits only, leading zeros allowed; past the signed 64-bit range
    // it reads as the largest value, so range checks refuse it.
    static std::optional<int64_t> wholeNumber(QStringView text);
    // One leading "-" allowed; outside the signed 64-bit range it is refused.
    static Reading<int64_t> integer(QStringView text);
    // 1 to 100, else "1 to 100 " + noun + " at a time".
    static Reading<int> howMany(QStringView text, const QString& noun);

    static std::optional<Generator> identifiers(Generator::IDKind kind, const QStringList& arguments);
    static std::optional<Generator> nanoid(const QStringList& arguments);
    static std::optional<Generator> lorem(const QStringList& arguments);
    static std::optional<Generator> random(const QStringList& arguments);
    static std::optional<Generator> dice(const QStringList& arguments);

    // Bytes the text takes in UTF-8.
    static qsizetype utf8Length(QStringView text);
    // Split at every Unicode white space, empty pieces dropped.
    static QStringList words(QStringView text);
};

} // namespace Features::Palette
