#pragma once

#include "Core/Settings/SettingsRules.h"
#include "Features/NetworkInspector/Proxy/ProxyEnvironmentFile.h"
#include "Features/NetworkInspector/Proxy/SystemProxy.h"
#include "Platform/Network/Fake/FakeDesktopProxy.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QTemporaryDir>

// What the inspector's service needs beside its sockets, as its tests give
// it: settings in memory and the desktop's proxy a fake, the saved proxy in
// a folder of its own.
struct InspectorSurroundings {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules{store};
    Platform::Fake::FakeDesktopProxy desktop;
    Features::NetworkInspector::SystemProxy systemProxy{[this]() -> Platform::DesktopProxy& { return desktop; }, rules,
                                                        Features::NetworkInspector::ProxyEnvironmentFile(folder.path())};
};
