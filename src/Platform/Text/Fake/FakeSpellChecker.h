#pragma once

#include "Platform/Text/SpellChecker.h"

#include <QHash>

#include <condition_variable>
#include <mutex>

namespace Platform::Fake {

// Knows the misspellings a test gives it; every other text is spelled right.
// A test may hold the lookups, as a spell checker loading its word lists
// does: each waits inside until let go, or until the checker goes, which
// lets it out before its own end.
class FakeSpellChecker : public SpellChecker {
public:
    ~FakeSpellChecker() override;

    std::optional<QStringList> corrections(const QString& text) override;

    void setGuesses(const QString& misspelled, const QStringList& guesses);
    int lookups() const;

    void holdLookups();
    void letLookupsGo();
    // Whether a lookup is inside now, held or not.
    bool isLookingUp() const;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    QHash<QString, QStringList> m_guesses;
    int m_lookups = 0;
    bool m_holding = false;
    int m_inside = 0;
};

} // namespace Platform::Fake
