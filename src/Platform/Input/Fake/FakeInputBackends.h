#pragma once

#include "Platform/Input/Fake/FakeDesktopKeyBindings.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeInputRemapping.h"
#include "Platform/Input/Fake/FakeInputSources.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeMediaKeyGrabs.h"
#include "Platform/Input/Fake/FakePointerAcceleration.h"
#include "Platform/Input/Fake/FakePointerReader.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Input/Fake/FakeSwitcherKeyGrab.h"
#include "Platform/Input/Fake/FakeTouchpadClickMethod.h"
#include "Platform/Input/Fake/FakeTouchpadContacts.h"
#include "Platform/Input/InputBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeInputBackends : public InputBackends {
public:
    FakeHotKeyBackend& hotKeys() override { return m_hotKeys; }
    FakeInputTapMaker& inputTapMaker() override { return m_inputTapMaker; }
    FakeSecureInput& secureInput() override { return m_secureInput; }
    FakeKeyboardLayout& keyboardLayout() override { return m_keyboardLayout; }
    FakeDesktopKeyBindings& desktopKeyBindings() override { return m_desktopKeyBindings; }
    FakeSwitcherKeyGrab& switcherKeyGrab() override { return m_switcherKeyGrab; }
    FakeInputRemapping& inputRemapping() override { return m_inputRemapping; }
    FakeInputSources& inputSources() override { return m_inputSources; }
    FakePointerAcceleration& pointerAcceleration() override { return m_pointerAcceleration; }
    FakePointerReader& pointerReader() override { return m_pointerReader; }
    FakeTouchpadContacts& touchpadContacts() override { return m_touchpadContacts; }
    FakeTouchpadClickMethod& touchpadClickMethod() override { return m_touchpadClickMethod; }
    FakeMediaKeyGrabs& mediaKeyGrabs() override { return m_mediaKeyGrabs; }

private:
    FakeHotKeyBackend m_hotKeys;
    FakeInputTapMaker m_inputTapMaker;
    FakeSecureInput m_secureInput;
    FakeKeyboardLayout m_keyboardLayout;
    FakeDesktopKeyBindings m_desktopKeyBindings;
    FakeSwitcherKeyGrab m_switcherKeyGrab;
    FakeInputRemapping m_inputRemapping;
    FakeInputSources m_inputSources;
    FakePointerAcceleration m_pointerAcceleration;
    FakePointerReader m_pointerReader;
    FakeTouchpadContacts m_touchpadContacts;
    FakeTouchpadClickMethod m_touchpadClickMethod;
    FakeMediaKeyGrabs m_mediaKeyGrabs;
};

} // namespace Platform::Fake
