#include "Platform/Input/LinuxInputBackends.h"

#include "Platform/Input/Evdev/EvdevInputTapMaker.h"
#include "Platform/Input/Evdev/EvdevTouchpadContacts.h"
#include "Platform/Input/Tap/InputTapDispatcher.h"
#include "Platform/Input/HotKeys/LinuxDesktopKeyBindings.h"
#include "Platform/Input/Keyboard/LinuxInputRemapping.h"
#include "Platform/Input/LinuxSecureInput.h"
#include "Platform/Input/Pointer/LinuxTouchpadClickMethod.h"
#include "Platform/Input/HotKeys/X11SwitcherKeyGrab.h"
#include "Platform/Input/HotKeys/X11HotKeyBackend.h"
#include "Platform/Input/HotKeys/X11MediaKeyGrabs.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/Pointer/X11PointerReader.h"
#include "Platform/Input/Pointer/XInputPointerAcceleration.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Input/Keyboard/XkbInputSources.h"

namespace Platform::Linux {

LinuxInputBackends::LinuxInputBackends() = default;

LinuxInputBackends::~LinuxInputBackends() = default;

HotKeyBackend& LinuxInputBackends::hotKeys()
{
    return m_hotKeys.get();
}

InputTapMaking& LinuxInputBackends::inputTapMaker()
{
    return m_inputTapMaker.getWith([this] {
        return std::make_unique<InputTapDispatcher>(
            m_listeningTapMaker.get(), m_modifyingTapMaker.getWith([this] {
                return std::make_unique<EvdevInputTapMaker>(m_inputRemapping.get());
            }));
    });
}

SecureInput& LinuxInputBackends::secureInput()
{
    return m_secureInput.get();
}

KeyboardLayout& LinuxInputBackends::keyboardLayout()
{
    return m_keyboardLayout.get();
}

DesktopKeyBindings& LinuxInputBackends::desktopKeyBindings()
{
    return m_desktopKeyBindings.get();
}

SwitcherKeyGrab& LinuxInputBackends::switcherKeyGrab()
{
    return m_switcherKeyGrab.get();
}

InputRemapping& LinuxInputBackends::inputRemapping()
{
    return m_inputRemapping.get();
}

InputSources& LinuxInputBackends::inputSources()
{
    return m_inputSources.get();
}

PointerAcceleration& LinuxInputBackends::pointerAcceleration()
{
    return m_pointerAcceleration.get();
}

PointerReader& LinuxInputBackends::pointerReader()
{
    return m_pointerReader.get();
}

TouchpadContacts& LinuxInputBackends::touchpadContacts()
{
    return m_touchpadContacts.get();
}

TouchpadClickMethod& LinuxInputBackends::touchpadClickMethod()
{
    return m_touchpadClickMethod.get();
}

MediaKeyGrabs& LinuxInputBackends::mediaKeyGrabs()
{
    return m_mediaKeyGrabs.get();
}

} // namespace Platform::Linux
