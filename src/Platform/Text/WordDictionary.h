#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Definitions of words from the installed dictionary. Blocks its thread
// while it looks a word up. Safe from any thread.
class WordDictionary {
public:
    virtual ~WordDictionary() = default;

    // The definition as text; nothing when no installed dictionary knows the
    // word or none is installed.
    virtual std::optional<QString> definition(const QString& word) = 0;
};

} // namespace Platform
