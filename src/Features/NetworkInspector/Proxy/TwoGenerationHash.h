#pragma once

#include <QHash>

#include <utility>

namespace Features::NetworkInspector {

// A bounded cache that ages in two generations: when the newer one is full
// it becomes the older, and what the older held goes. A value found only in
// the older is brought forward by whoever reads it, so the entries in use
// never all go at once.
template <typename Key, typename Value>
class TwoGenerationHash {
public:
    explicit TwoGenerationHash(qsizetype perGeneration) : m_perGeneration(perGeneration) {}

    Value* newer(const Key& key)
    {
        const auto found = m_newer.find(key);
        return found == m_newer.end() ? nullptr : &*found;
    }
    const Value* older(const Key& key) const
    {
        const auto found = m_older.constFind(key);
        return found == m_older.cend() ? nullptr : &*found;
    }
    // Into the newer generation, in place of any value there.
    Value& put(Key key, Value value)
    {
        if (m_newer.size() >= m_perGeneration && !m_newer.contains(key)) {
            m_older = std::move(m_newer);
            m_newer = {};
        }
        return *m_newer.insert(std::move(key), std::move(value));
    }
    void clear()
    {
        m_newer.clear();
        m_older.clear();
    }

private:
    qsizetype m_perGeneration;
    QHash<Key, Value> m_newer;
    QHash<Key, Value> m_older;
};

} // namespace Features::NetworkInspector
