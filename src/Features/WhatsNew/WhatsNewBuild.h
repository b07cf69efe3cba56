#pragma once

#include <QString>

#include <optional>

namespace Features::WhatsNew {

// The running build's number as compiled in: a whole decimal number with an
// optional sign, within 64 bits; anything else (a dotted version, nothing)
// means there is no current build.
class WhatsNewBuild {
public:
    static std::optional<qint64> current();
    // The build as compiled in, as written; empty when none was given.
    static QString text();
    static std::optional<qint64> parse(const QString& text);
};

} // namespace Features::WhatsNew
