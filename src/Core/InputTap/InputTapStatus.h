#pragma once

#include "Platform/Input/Tap/InputTapLocation.h"

#include <map>

namespace Core {

// What one tap location ended up as after a push: a tap running (listen-only
// when none of its consumers modifies), no consumer there, or no tap because
// the system refused it.
class InputTapStatus {
public:
    enum class Case { running, off, refused };

    static InputTapStatus running(bool listenOnly) { return InputTapStatus(Case::running, listenOnly); }
    static InputTapStatus off() { return InputTapStatus(Case::off, false); }
    static InputTapStatus refused() { return InputTapStatus(Case::refused, false); }

    Case kind() const { return m_case; }
    bool listenOnly() const { return m_listenOnly; }

    bool operator==(const InputTapStatus&) const = default;

private:
    InputTapStatus(Case kind, bool listenOnly) : m_case(kind), m_listenOnly(listenOnly) {}

    Case m_case;
    bool m_listenOnly;
};

using InputTapStatusMap = std::map<Platform::InputTapLocation, InputTapStatus>;

} // namespace Core
