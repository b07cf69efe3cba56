#pragma once

#include "Platform/Backends.h"
#include "Platform/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeLogSink.h"
#include "Platform/Fake/FakeUserDefaults.h"
#include "Platform/SystemCommands.h"

namespace Platform::Fake {

// Fakes of every facility. Commands point nowhere until a test sets them.
class FakeBackends : public Backends {
public:
    ApplicationHost& applicationHost() override { return m_applicationHost; }
    LogSink& logSink() override { return m_logSink; }
    SystemCommands& systemCommands() override { return m_systemCommands; }
    UserDefaults& userDefaults() override { return m_userDefaults; }

    FakeLogSink& fakeLogSink() { return m_logSink; }
    FakeUserDefaults& fakeUserDefaults() { return m_userDefaults; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationHost m_applicationHost;
    FakeLogSink m_logSink;
    SystemCommands m_systemCommands;
    FakeUserDefaults m_userDefaults;
};

} // namespace Platform::Fake
