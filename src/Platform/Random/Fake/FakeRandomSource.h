#pragma once

#include "Platform/Random/RandomSource.h"

#include <QList>

#include <cstdint>
#include <initializer_list>

namespace Platform::Fake {

// Words a test queues, then a fixed sequence (SplitMix64 from a seed), so a
// test that queues nothing still gets varied but repeatable words.
class FakeRandomSource : public RandomSource {
public:
    uint64_t nextWord() override
    {
        ++m_drawn;
        if (!m_queued.isEmpty())
            return m_queued.takeFirst();
        m_state += 0x9e3779b97f4a7c15ull;
        uint64_t mixed = m_state;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
        return mixed ^ (mixed >> 31);
    }

    void queue(std::initializer_list<uint64_t> words) { m_queued.append(QList<uint64_t>(words)); }
    void queue(uint64_t word) { m_queued.append(word); }
    // Words handed out so far, queued or not.
    int drawn() const { return m_drawn; }

private:
    QList<uint64_t> m_queued;
    uint64_t m_state = 0x5eed;
    int m_drawn = 0;
};

} // namespace Platform::Fake
