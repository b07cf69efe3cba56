#pragma once

namespace Platform {

class SpellChecker;
class WordDictionary;

// Knowledge about words: spelling and definitions.
class TextBackends {
public:
    virtual ~TextBackends() = default;

    virtual SpellChecker& spellChecker() = 0;
    virtual WordDictionary& wordDictionary() = 0;
};

} // namespace Platform
