#pragma once

#include "Core/InputTap/InputEventKind.h"

#include <initializer_list>

namespace Core {

// A set of event kinds, cheap enough to test for every event.
class InputEventKindSet {
public:
    constexpr InputEventKindSet() = default;
    constexpr InputEventKindSet(std::initializer_list<InputEventKind> kinds)
    {
        for (InputEventKind kind : kinds)
            insert(kind);
    }

    constexpr bool contains(InputEventKind kind) const { return m_bits & bit(kind); }
    constexpr void insert(InputEventKind kind) { m_bits |= bit(kind); }
    constexpr void unite(const InputEventKindSet& other) { m_bits |= other.m_bits; }
    constexpr bool isEmpty() const { return m_bits == 0; }

    constexpr bool operator==(const InputEventKindSet&) const = default;

private:
    static constexpr uint16_t bit(InputEventKind kind) { return uint16_t(1u << unsigned(kind)); }
    uint16_t m_bits = 0;
};

} // namespace Core
