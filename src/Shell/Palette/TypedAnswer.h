#pragma once

#include "Shell/Palette/PaletteWeights.h"

#include <QString>

#include <functional>

namespace Platform {
class Pasteboard;
}

namespace Shell {

// What the rows answering a typed query share.
struct TypedAnswer {
    // The score offset of an answer's first row; each further row takes one
    // less, so an answer keeps its order above every catalogue row.
    static constexpr int top = Shell::PaletteWeights::typedAnswer;

    // A run that replaces the clipboard's contents with the text, as plain text.
    static std::function<void()> copying(Platform::Pasteboard& pasteboard, const QString& text);
    // Lower-cased, split at any white space (line breaks too) and joined with
    // single spaces: "  My   IP\n" reads "my ip".
    static QString normalisedWords(const QString& query);
    // Spaces and tabs off both ends; line breaks stay.
    static QString trimmedOfSpaces(const QString& query);
};

} // namespace Shell
