#pragma once

#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/InputBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeInputBackends : public InputBackends {
public:
    FakeHotKeyBackend& hotKeys() override { return m_hotKeys; }
    FakeInputTapMaker& inputTapMaker() override { return m_inputTapMaker; }

private:
    FakeHotKeyBackend m_hotKeys;
    FakeInputTapMaker m_inputTapMaker;
};

} // namespace Platform::Fake
