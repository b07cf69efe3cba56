#pragma once

#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class SpellChecker;
class WordDictionary;
} // namespace Platform

namespace Features::Palette {

// Loads the dictionary and the spell checker before the person's first
// lookup, one word at a time on a queue of its own: the dictionary at launch,
// the spell checker, whose word lists take megabytes, when the palette first
// opens. Dropping it waits for the word being looked up, so the teardown
// never frees a backend under it. Both backends outlive it. GUI thread.
class WordWarmUp {
public:
    WordWarmUp(Platform::WordDictionary& dictionary, Platform::SpellChecker& checker);
    ~WordWarmUp();

    // Each returns at once.
    void warmDictionary();
    void warmSpelling();

private:
    Platform::WordDictionary& m_dictionary;
    Platform::SpellChecker& m_checker;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Palette
