#pragma once

#include "Platform/Applications/LinuxApplicationsBackends.h"
#include "Platform/Audio/LinuxAudioBackends.h"
#include "Platform/Backends.h"
#include "Platform/Camera/LinuxCameraBackends.h"
#include "Platform/Capture/LinuxCaptureBackends.h"
#include "Platform/Clipboard/LinuxClipboardBackends.h"
#include "Platform/Contacts/LinuxContactsBackends.h"
#include "Platform/Desktop/LinuxDesktopBackends.h"
#include "Platform/Devices/LinuxDevicesBackends.h"
#include "Platform/Displays/LinuxDisplaysBackends.h"
#include "Platform/Hardware/LinuxHardwareBackends.h"
#include "Platform/Input/LinuxInputBackends.h"
#include "Platform/Network/LinuxNetworkBackends.h"
#include "Platform/Permissions/LinuxPermissionsBackends.h"
#include "Platform/Random/LinuxRandomBackends.h"
#include "Platform/Search/LinuxSearchBackends.h"
#include "Platform/Settings/LinuxSettingsBackends.h"
#include "Platform/Storage/LinuxStorageBackends.h"
#include "Platform/System/LinuxSystemBackends.h"
#include "Platform/Text/LinuxTextBackends.h"

namespace Platform::Linux {

// The real backends; each facility is made on first use.
class LinuxBackends : public Backends {
public:
    ApplicationsBackends& applications() override { return m_applications; }
    AudioBackends& audio() override { return m_audio; }
    CameraBackends& camera() override { return m_camera; }
    CaptureBackends& capture() override { return m_capture; }
    ClipboardBackends& clipboard() override { return m_clipboard; }
    ContactsBackends& contacts() override { return m_contacts; }
    DesktopBackends& desktop() override { return m_desktop; }
    DevicesBackends& devices() override { return m_devices; }
    DisplaysBackends& displays() override { return m_displays; }
    HardwareBackends& hardware() override { return m_hardware; }
    InputBackends& input() override { return m_input; }
    NetworkBackends& network() override { return m_network; }
    PermissionsBackends& permissions() override { return m_permissions; }
    RandomBackends& random() override { return m_random; }
    SearchBackends& search() override { return m_search; }
    SettingsBackends& settings() override { return m_settings; }
    StorageBackends& storage() override { return m_storage; }
    SystemBackends& system() override { return m_system; }
    TextBackends& text() override { return m_text; }

private:
    // Before the domains that run its commands.
    LinuxSystemBackends m_system;
    LinuxApplicationsBackends m_applications;
    LinuxAudioBackends m_audio;
    LinuxCameraBackends m_camera;
    LinuxClipboardBackends m_clipboard;
    LinuxContactsBackends m_contacts;
    LinuxDesktopBackends m_desktop{m_system};
    LinuxDevicesBackends m_devices;
    LinuxDisplaysBackends m_displays;
    LinuxHardwareBackends m_hardware{m_system};
    LinuxInputBackends m_input;
    LinuxNetworkBackends m_network{m_system};
    LinuxPermissionsBackends m_permissions;
    LinuxRandomBackends m_random;
    LinuxSearchBackends m_search;
    LinuxSettingsBackends m_settings;
    LinuxStorageBackends m_storage;
    LinuxTextBackends m_text;
    LinuxCaptureBackends m_capture{m_system, m_desktop};
};

} // namespace Platform::Linux
