#pragma once

#include "Platform/Applications/Fake/FakeApplicationsBackends.h"
#include "Platform/Audio/Fake/FakeAudioBackends.h"
#include "Platform/Backends.h"
#include "Platform/Camera/Fake/FakeCameraBackends.h"
#include "Platform/Capture/Fake/FakeCaptureBackends.h"
#include "Platform/Clipboard/Fake/FakeClipboardBackends.h"
#include "Platform/Contacts/Fake/FakeContactsBackends.h"
#include "Platform/Desktop/Fake/FakeDesktopBackends.h"
#include "Platform/Devices/Fake/FakeDevicesBackends.h"
#include "Platform/Displays/Fake/FakeDisplaysBackends.h"
#include "Platform/Hardware/Fake/FakeHardwareBackends.h"
#include "Platform/Input/Fake/FakeInputBackends.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"
#include "Platform/Permissions/Fake/FakePermissionsBackends.h"
#include "Platform/Random/Fake/FakeRandomBackends.h"
#include "Platform/Search/Fake/FakeSearchBackends.h"
#include "Platform/Settings/Fake/FakeSettingsBackends.h"
#include "Platform/Storage/Fake/FakeStorageBackends.h"
#include "Platform/System/Fake/FakeSystemBackends.h"
#include "Platform/Text/Fake/FakeTextBackends.h"

namespace Platform::Fake {

// Fakes of every domain, handed out as their fake types:
// `FakeBackends::installed().hardware().driveSMART()` is a FakeDriveSMART.
class FakeBackends : public Backends {
public:
    FakeApplicationsBackends& applications() override { return m_applications; }
    FakeAudioBackends& audio() override { return m_audio; }
    FakeCameraBackends& camera() override { return m_camera; }
    FakeCaptureBackends& capture() override { return m_capture; }
    FakeClipboardBackends& clipboard() override { return m_clipboard; }
    FakeContactsBackends& contacts() override { return m_contacts; }
    FakeDesktopBackends& desktop() override { return m_desktop; }
    FakeDevicesBackends& devices() override { return m_devices; }
    FakeDisplaysBackends& displays() override { return m_displays; }
    FakeHardwareBackends& hardware() override { return m_hardware; }
    FakeInputBackends& input() override { return m_input; }
    FakeNetworkBackends& network() override { return m_network; }
    FakePermissionsBackends& permissions() override { return m_permissions; }
    FakeRandomBackends& random() override { return m_random; }
    FakeSearchBackends& search() override { return m_search; }
    FakeSettingsBackends& settings() override { return m_settings; }
    FakeStorageBackends& storage() override { return m_storage; }
    FakeSystemBackends& system() override { return m_system; }
    FakeTextBackends& text() override { return m_text; }

    // Not a backend: the test program installs it with Base::Log::install.
    FakeLogSink& fakeLogSink() { return m_logSink; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationsBackends m_applications;
    FakeAudioBackends m_audio;
    FakeCameraBackends m_camera;
    FakeClipboardBackends m_clipboard;
    FakeContactsBackends m_contacts;
    FakeDesktopBackends m_desktop;
    FakeDevicesBackends m_devices;
    FakeDisplaysBackends m_displays;
    FakeHardwareBackends m_hardware;
    FakeInputBackends m_input;
    FakeNetworkBackends m_network;
    FakePermissionsBackends m_permissions;
    FakeRandomBackends m_random;
    FakeSearchBackends m_search;
    FakeSettingsBackends m_settings;
    FakeStorageBackends m_storage;
    FakeSystemBackends m_system;
    FakeTextBackends m_text;
    FakeCaptureBackends m_capture;
    FakeLogSink m_logSink;
};

} // namespace Platform::Fake
