#pragma once

namespace Platform {

class DesktopKeyBindings;
class HotKeyBackend;
class InputRemapping;
class InputSources;
class InputTapMaking;
class KeyboardLayout;
class MediaKeyGrabs;
class PointerAcceleration;
class PointerReader;
class SecureInput;
class SwitcherKeyGrab;
class TouchpadClickMethod;
class TouchpadContacts;

// Global shortcuts, the input stream, secure input, the key layout, the
// input sources and the desktop's own key bindings, the app switcher's keys, the devices the
// modifying taps change, the touchpads' fingers and click method, and who holds the media keys.
class InputBackends {
public:
    virtual ~InputBackends() = default;

    virtual HotKeyBackend& hotKeys() = 0;
    virtual InputTapMaking& inputTapMaker() = 0;
    virtual SecureInput& secureInput() = 0;
    virtual KeyboardLayout& keyboardLayout() = 0;
    virtual DesktopKeyBindings& desktopKeyBindings() = 0;
    virtual SwitcherKeyGrab& switcherKeyGrab() = 0;
    virtual InputRemapping& inputRemapping() = 0;
    virtual InputSources& inputSources() = 0;
    virtual PointerAcceleration& pointerAcceleration() = 0;
    virtual PointerReader& pointerReader() = 0;
    virtual TouchpadContacts& touchpadContacts() = 0;
    virtual TouchpadClickMethod& touchpadClickMethod() = 0;
    virtual MediaKeyGrabs& mediaKeyGrabs() = 0;
};

} // namespace Platform
