#include "Platform/Input/LinuxInputBackends.h"

#include "Platform/Input/X11HotKeyBackend.h"
#include "Platform/Input/XInputTapMaker.h"

namespace Platform::Linux {

LinuxInputBackends::LinuxInputBackends() = default;

LinuxInputBackends::~LinuxInputBackends() = default;

HotKeyBackend& LinuxInputBackends::hotKeys()
{
    return m_hotKeys.get();
}

InputTapMaking& LinuxInputBackends::inputTapMaker()
{
    return m_inputTapMaker.get();
}

} // namespace Platform::Linux
