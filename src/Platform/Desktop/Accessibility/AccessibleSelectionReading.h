#pragma once

#include <QString>

namespace Platform {

// What the application in front said of its focused element's selection.
struct AccessibleSelectionReading {
    enum class Kind {
        text,            // the selected text, not empty
        nothingSelected, // it answered: no text element focused, or nothing selected in it
        passwordField,   // the focused element hides what is typed: never read
        notExposed,      // no accessibility bus, or the application is not on it
    };

    Kind kind = Kind::notExposed;
    QString text;

    bool operator==(const AccessibleSelectionReading&) const = default;
};

} // namespace Platform
