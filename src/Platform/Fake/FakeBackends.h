#pragma once

#include "Platform/Backends.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeApplicationHost.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Platform/Hardware/Fake/FakeDriveSMART.h"
#include "Platform/Hardware/Fake/FakePerformanceReports.h"
#include "Platform/Hardware/Fake/FakeSMCController.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakePreferenceDomains.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Fake {

// Fakes of every facility. Commands point nowhere until a test sets them.
class FakeBackends : public Backends {
public:
    ApplicationHost& applicationHost() override { return m_applicationHost; }
    DriveSMART& driveSMART() override { return m_driveSMART; }
    FrontmostApplication& frontmostApplication() override { return m_frontmostApplication; }
    HotKeyBackend& hotKeys() override { return m_hotKeys; }
    InputTapMaking& inputTapMaker() override { return m_inputTapMaker; }
    Pasteboard& pasteboard() override { return m_pasteboard; }
    PerformanceReports& performanceReports() override { return m_performanceReports; }
    PermissionProbe& permissionProbe() override { return m_permissionProbe; }
    PreferenceDomains& preferenceDomains() override { return m_preferenceDomains; }
    SMCController& smcController() override { return m_smcController; }
    StatusItem& statusItem() override { return m_statusItem; }
    SystemCommands& systemCommands() override { return m_systemCommands; }
    Trash& trash() override { return m_trash; }
    UserDefaults& userDefaults() override { return m_userDefaults; }

    FakeDriveSMART& fakeDriveSMART() { return m_driveSMART; }
    FakeFrontmostApplication& fakeFrontmostApplication() { return m_frontmostApplication; }
    FakeHotKeyBackend& fakeHotKeyBackend() { return m_hotKeys; }
    FakeInputTapMaker& fakeInputTapMaker() { return m_inputTapMaker; }
    FakeLogSink& fakeLogSink() { return m_logSink; }
    FakePasteboard& fakePasteboard() { return m_pasteboard; }
    FakePerformanceReports& fakePerformanceReports() { return m_performanceReports; }
    FakePermissionProbe& fakePermissionProbe() { return m_permissionProbe; }
    FakePreferenceDomains& fakePreferenceDomains() { return m_preferenceDomains; }
    FakeSMCController& fakeSMCController() { return m_smcController; }
    FakeStatusItem& fakeStatusItem() { return m_statusItem; }
    FakeTrash& fakeTrash() { return m_trash; }
    FakeUserDefaults& fakeUserDefaults() { return m_userDefaults; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationHost m_applicationHost;
    FakeDriveSMART m_driveSMART;
    FakeFrontmostApplication m_frontmostApplication;
    FakeHotKeyBackend m_hotKeys;
    FakeInputTapMaker m_inputTapMaker;
    FakeLogSink m_logSink;
    FakePasteboard m_pasteboard;
    FakePerformanceReports m_performanceReports;
    FakePermissionProbe m_permissionProbe;
    FakePreferenceDomains m_preferenceDomains;
    FakeSMCController m_smcController;
    FakeStatusItem m_statusItem;
    SystemCommands m_systemCommands;
    FakeTrash m_trash;
    FakeUserDefaults m_userDefaults;
};

} // namespace Platform::Fake
