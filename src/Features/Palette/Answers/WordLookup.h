#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Palette {

// "define <word>" and "spell <word>" in the palette: definitions from the
// installed dictionary and guesses from the spell checker of the person's
// language, both through the platform's text backends (warmed beforehand
// by WordWarmUp).
class WordLookup {
public:
    struct Request {
        enum class Kind { define, spell };
        Kind kind;
        QString text; // trimmed, letter case kept

        bool operator==(const Request&) const = default;
    };

    static std::optional<Request> parse(const QString& text);
};

} // namespace Features::Palette
