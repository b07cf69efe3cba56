#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {
class SpellChecker;
class WordDictionary;
}

namespace Features::Palette {

// "define <word>" and "spell <word>" in the palette: definitions from the
// installed dictionary and guesses from the spell checker of the person's
// language, both through the platform's text backends.
class WordLookup {
public:
    struct Request {
        enum class Kind { define, spell };
        Kind kind;
        QString text; // trimmed, letter case kept

        bool operator==(const Request&) const = default;
    };

    static std::optional<Request> parse(const QString& text);

    // Returns at once; a worker looks up one word, so that the dictionary is
    // loaded before the person's first lookup.
    static void prewarm(Platform::WordDictionary& dictionary);
    // The same for the spell checker, whose word lists take megabytes: it is
    // loaded when the palette first opens rather than at launch.
    static void prewarmSpelling(Platform::SpellChecker& checker);
};

} // namespace Features::Palette
