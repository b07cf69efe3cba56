#pragma once

#include "Platform/Backends.h"
#include "Platform/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeHotKeyBackend.h"
#include "Platform/Fake/FakeLogSink.h"
#include "Platform/Fake/FakePasteboard.h"
#include "Platform/Fake/FakePreferenceDomains.h"
#include "Platform/Fake/FakeDriveSMART.h"
#include "Platform/Fake/FakePerformanceReports.h"
#include "Platform/Fake/FakeSMCController.h"
#include "Platform/Fake/FakeUserDefaults.h"
#include "Platform/Fake/FakeTrash.h"
#include "Platform/SystemCommands.h"

namespace Platform::Fake {

// Fakes of every facility. Commands point nowhere until a test sets them.
class FakeBackends : public Backends {
public:
    ApplicationHost& applicationHost() override { return m_applicationHost; }
    HotKeyBackend& hotKeys() override { return m_hotKeys; }
    LogSink& logSink() override { return m_logSink; }
    Pasteboard& pasteboard() override { return m_pasteboard; }
    PreferenceDomains& preferenceDomains() override { return m_preferenceDomains; }
    SystemCommands& systemCommands() override { return m_systemCommands; }
    PerformanceReports& performanceReports() override { return m_performanceReports; }
    SMCController& smcController() override { return m_smcController; }
    DriveSMART& driveSMART() override { return m_driveSMART; }
    UserDefaults& userDefaults() override { return m_userDefaults; }
    Trash& trash() override { return m_trash; }

    FakeLogSink& fakeLogSink() { return m_logSink; }
    FakePasteboard& fakePasteboard() { return m_pasteboard; }
    FakePerformanceReports& fakePerformanceReports() { return m_performanceReports; }
    FakeSMCController& fakeSMCController() { return m_smcController; }
    FakeDriveSMART& fakeDriveSMART() { return m_driveSMART; }
    FakeUserDefaults& fakeUserDefaults() { return m_userDefaults; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationHost m_applicationHost;
    FakeHotKeyBackend m_hotKeys;
    FakeLogSink m_logSink;
    FakePasteboard m_pasteboard;
    FakePreferenceDomains m_preferenceDomains;
    SystemCommands m_systemCommands;
    FakePerformanceReports m_performanceReports;
    FakeSMCController m_smcController;
    FakeDriveSMART m_driveSMART;
    FakeUserDefaults m_userDefaults;
    FakeTrash m_trash;
};

} // namespace Platform::Fake
