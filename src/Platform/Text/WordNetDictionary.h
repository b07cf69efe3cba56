#pragma once

#include "Platform/Text/WordDictionary.h"

namespace Platform::Linux {

// Definitions from WordNet's `wn` program, run with an argument list. A
// missing program gives no definition.
class WordNetDictionary : public WordDictionary {
public:
    explicit WordNetDictionary(QString executable = QStringLiteral("/usr/bin/wn"));

    std::optional<QString> definition(const QString& word) override;

    // Letters, spaces, hyphens and apostrophes, not starting with "-" (which
    // `wn` would read as an option) and at most 100 characters.
    static bool isLookupWord(const QString& word);

private:
    QString m_executable;
};

} // namespace Platform::Linux
