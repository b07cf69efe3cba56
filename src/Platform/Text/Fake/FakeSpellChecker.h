#pragma once

#include "Platform/Text/SpellChecker.h"

#include <QHash>

#include <mutex>

namespace Platform::Fake {

// Knows the misspellings a test gives it; every other text is spelled right.
class FakeSpellChecker : public SpellChecker {
public:
    std::optional<QStringList> corrections(const QString& text) override;

    void setGuesses(const QString& misspelled, const QStringList& guesses);
    int lookups() const;

private:
    mutable std::mutex m_lock;
    QHash<QString, QStringList> m_guesses;
    int m_lookups = 0;
};

} // namespace Platform::Fake
