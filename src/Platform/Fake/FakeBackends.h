#pragma once

#include "Platform/Backends.h"
#include "Platform/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeFrontmostApplication.h"
#include "Platform/Fake/FakeInputTapMaker.h"
#include "Platform/Fake/FakeLogSink.h"
#include "Platform/Fake/FakePermissionProbe.h"
#include "Platform/SystemCommands.h"

namespace Platform::Fake {

// Fakes of every facility. Commands point nowhere until a test sets them.
class FakeBackends : public Backends {
public:
    ApplicationHost& applicationHost() override { return m_applicationHost; }
    LogSink& logSink() override { return m_logSink; }
    SystemCommands& systemCommands() override { return m_systemCommands; }
    InputTapMaking& inputTapMaker() override { return m_inputTapMaker; }
    FrontmostApplication& frontmostApplication() override { return m_frontmostApplication; }
    PermissionProbe& permissionProbe() override { return m_permissionProbe; }

    FakeLogSink& fakeLogSink() { return m_logSink; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationHost m_applicationHost;
    FakeLogSink m_logSink;
    SystemCommands m_systemCommands;
    FakeInputTapMaker m_inputTapMaker;
    FakeFrontmostApplication m_frontmostApplication;
    FakePermissionProbe m_permissionProbe;
};

} // namespace Platform::Fake
