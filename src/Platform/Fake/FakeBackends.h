#pragma once

#include "Platform/Backends.h"
#include "Platform/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeHotKeyBackend.h"
#include "Platform/Fake/FakeLogSink.h"
#include "Platform/Fake/FakePasteboard.h"
#include "Platform/Fake/FakePreferenceDomains.h"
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

    FakeLogSink& fakeLogSink() { return m_logSink; }
    FakePasteboard& fakePasteboard() { return m_pasteboard; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationHost m_applicationHost;
    FakeHotKeyBackend m_hotKeys;
    FakeLogSink m_logSink;
    FakePasteboard m_pasteboard;
    FakePreferenceDomains m_preferenceDomains;
    SystemCommands m_systemCommands;
};

} // namespace Platform::Fake
