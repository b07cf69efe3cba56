#pragma once

#include "App/Composition.h"
#include "App/FeatureModules.h"
#include "Core/Services/CoreServices.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Backends.h"
#include "Platform/Settings/SettingsBackends.h"
#include "Support/MemoryUserDefaults.h"
#include "UI/FeatureContext.h"

// The installed backends, but settings in memory, so that a run never
// reads or writes the person's settings.
class MemorySettingsBackends : public Platform::Backends, private Platform::SettingsBackends {
public:
    explicit MemorySettingsBackends(Platform::Backends& installed)
        : m_installed(installed)
    {
    }

    Platform::ApplicationsBackends& applications() override { return m_installed.applications(); }
    Platform::AudioBackends& audio() override { return m_installed.audio(); }
    Platform::CameraBackends& camera() override { return m_installed.camera(); }
    Platform::CaptureBackends& capture() override { return m_installed.capture(); }
    Platform::ClipboardBackends& clipboard() override { return m_installed.clipboard(); }
    Platform::ContactsBackends& contacts() override { return m_installed.contacts(); }
    Platform::DesktopBackends& desktop() override { return m_installed.desktop(); }
    Platform::DevicesBackends& devices() override { return m_installed.devices(); }
    Platform::DisplaysBackends& displays() override { return m_installed.displays(); }
    Platform::HardwareBackends& hardware() override { return m_installed.hardware(); }
    Platform::InputBackends& input() override { return m_installed.input(); }
    Platform::NetworkBackends& network() override { return m_installed.network(); }
    Platform::PermissionsBackends& permissions() override { return m_installed.permissions(); }
    Platform::RandomBackends& random() override { return m_installed.random(); }
    Platform::SearchBackends& search() override { return m_installed.search(); }
    Platform::SettingsBackends& settings() override { return *this; }
    Platform::StorageBackends& storage() override { return m_installed.storage(); }
    Platform::SystemBackends& system() override { return m_installed.system(); }
    Platform::TextBackends& text() override { return m_installed.text(); }

private:
    Platform::PreferenceDomains& preferenceDomains() override { return m_installed.settings().preferenceDomains(); }
    Platform::UserDefaults& userDefaults() override { return m_store; }

    Platform::Backends& m_installed;
    MemoryUserDefaults m_store;
};

// The application composed with its palette alone, as it makes it.
struct PaletteAlone {
    MemorySettingsBackends backends{Platform::Backends::current()};
    Features::Palette::PaletteFeature* palette = nullptr;
    App::Composition composition{backends, [this](App::FeatureModules& modules) {
                                     palette = &modules.add<Features::Palette::PaletteFeature>(
                                         backends, modules.context().defaults, modules.context().core);
                                 }};
};
