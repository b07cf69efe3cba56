#pragma once

#include "Features/Palette/Answers/GeneratorGrammar.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <utility>

namespace Features::Palette {

// The readers of arguments with a structure of their own: numbers in a base,
// calendar dates, IPv4 networks and permission modes.
class GeneratorReaders {
public:
    // The base named by a "0x", "0b" or "0o" prefix and the digits after it.
    static std::optional<std::pair<Generator::NumberBase, QString>> literal(const QString& text);
    static std::optional<Generator> prefixedLiteral(const QString& lowerCaseText);
    static std::optional<Generator> baseConversion(const QStringList& words);

    // A yyyy-MM-dd date at midnight in the zone, from 2001 to 2099.
    static GeneratorGrammar::Reading<QDateTime> day(const QString& text, const QTimeZone& timeZone);
    static std::optional<Generator> dayRange(const QStringList& words, const QTimeZone& timeZone);
    static std::optional<Generator> days(const QStringList& arguments, const QTimeZone& timeZone);

    // `asked` when the person typed "cidr": IPv6-looking text is then refused.
    static std::optional<Generator> network(const QString& text, bool asked);
    static std::optional<Generator> fileMode(const QString& text);
};

} // namespace Features::Palette
