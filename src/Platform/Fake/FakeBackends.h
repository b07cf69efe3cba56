#pragma once

#include "Platform/Backends.h"
#include "Platform/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeDriveSMART.h"
#include "Platform/Fake/FakeFrontmostApplication.h"
#include "Platform/Fake/FakeHotKeyBackend.h"
#include "Platform/Fake/FakeInputTapMaker.h"
#include "Platform/Fake/FakeLogSink.h"
#include "Platform/Fake/FakePasteboard.h"
#include "Platform/Fake/FakePerformanceReports.h"
#include "Platform/Fake/FakePermissionProbe.h"
#include "Platform/Fake/FakePreferenceDomains.h"
#include "Platform/Fake/FakeSMCController.h"
#include "Platform/Fake/FakeStatusItem.h"
#include "Platform/Fake/FakeTrash.h"
#include "Platform/Fake/FakeUserDefaults.h"
#include "Platform/SystemCommands.h"

namespace Platform::Fake {

// Fakes of every facility. Commands point nowhere until a test sets them.
class FakeBackends : public Backends {
public:
    ApplicationHost& applicationHost() override { return m_applicationHost; }
    DriveSMART& driveSMART() override { return m_driveSMART; }
    FrontmostApplication& frontmostApplication() override { return m_frontmostApplication; }
    HotKeyBackend& hotKeys() override { return m_hotKeys; }
    InputTapMaking& inputTapMaker() override { return m_inputTapMaker; }
    LogSink& logSink() override { return m_logSink; }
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
