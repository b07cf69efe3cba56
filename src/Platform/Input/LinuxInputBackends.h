#pragma once

#include "Platform/Input/InputBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class EvdevInputTapMaker;
class EvdevTouchpadContacts;
class LinuxTouchpadClickMethod;
class InputTapDispatcher;
class LinuxDesktopKeyBindings;
class LinuxInputRemapping;
class XInputPointerAcceleration;
class X11PointerReader;
class X11HotKeyBackend;
class XInputTapMaker;
class LinuxSecureInput;
class X11KeyboardLayout;
class XkbInputSources;
class X11SwitcherKeyGrab;
class X11MediaKeyGrabs;

// Global shortcuts and the input stream through X11, and the desktop's own
// key bindings, each made on first use.
class LinuxInputBackends : public InputBackends {
public:
    LinuxInputBackends();
    ~LinuxInputBackends() override;

    HotKeyBackend& hotKeys() override;
    InputTapMaking& inputTapMaker() override;
    SecureInput& secureInput() override;
    KeyboardLayout& keyboardLayout() override;
    DesktopKeyBindings& desktopKeyBindings() override;
    SwitcherKeyGrab& switcherKeyGrab() override;
    InputRemapping& inputRemapping() override;
    InputSources& inputSources() override;
    PointerAcceleration& pointerAcceleration() override;
    PointerReader& pointerReader() override;
    TouchpadContacts& touchpadContacts() override;
    TouchpadClickMethod& touchpadClickMethod() override;
    MediaKeyGrabs& mediaKeyGrabs() override;

private:
    LazyBackend<X11HotKeyBackend> m_hotKeys;
    LazyBackend<XInputTapMaker> m_listeningTapMaker;
    LazyBackend<EvdevInputTapMaker> m_modifyingTapMaker;
    LazyBackend<InputTapDispatcher> m_inputTapMaker;
    LazyBackend<LinuxSecureInput> m_secureInput;
    LazyBackend<X11KeyboardLayout> m_keyboardLayout;
    LazyBackend<LinuxDesktopKeyBindings> m_desktopKeyBindings;
    LazyBackend<X11SwitcherKeyGrab> m_switcherKeyGrab;
    LazyBackend<LinuxInputRemapping> m_inputRemapping;
    LazyBackend<XkbInputSources> m_inputSources;
    LazyBackend<XInputPointerAcceleration> m_pointerAcceleration;
    LazyBackend<X11PointerReader> m_pointerReader;
    LazyBackend<EvdevTouchpadContacts> m_touchpadContacts;
    LazyBackend<LinuxTouchpadClickMethod> m_touchpadClickMethod;
    LazyBackend<X11MediaKeyGrabs> m_mediaKeyGrabs;
};

} // namespace Platform::Linux
