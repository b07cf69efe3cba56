#include "Platform/Input/LinuxInputBackends.h"

#include "Platform/Input/EvdevInputTapMaker.h"
#include "Platform/Input/EvdevTouchpadContacts.h"
#include "Platform/Input/InputTapDispatcher.h"
#include "Platform/Input/LinuxDesktopKeyBindings.h"
#include "Platform/Input/LinuxInputRemapping.h"
#include "Platform/Input/LinuxSecureInput.h"
#include "Platform/Input/LinuxTouchpadClickMethod.h"
#include "Platform/Input/X11SwitcherKeyGrab.h"
#include "Platform/Input/X11HotKeyBackend.h"
#include "Platform/Input/X11KeyboardLayout.h"
#include "Platform/Input/X11PointerReader.h"
#include "Platform/Input/XInputPointerAcceleration.h"
#include "Platform/Input/XInputTapMaker.h"
#include "Platform/Input/XkbInputSources.h"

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

} // namespace Platform::Linux
