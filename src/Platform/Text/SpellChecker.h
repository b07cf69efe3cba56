#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// The spell checker of the person's language. Safe from any thread.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;

    // Nothing when no word of the text is misspelled (or no dictionary is
    // installed); otherwise the checker's guesses for the whole text, in its
    // order, possibly none.
    virtual std::optional<QStringList> corrections(const QString& text) = 0;
};

} // namespace Platform
