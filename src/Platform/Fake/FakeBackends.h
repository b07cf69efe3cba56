#pragma once

#include "Platform/Backends.h"
#include "Platform/Fake/FakeApplicationHost.h"
#include "Platform/Fake/FakeLogSink.h"
#include "Platform/Fake/FakePasteboard.h"
#include "Platform/Fake/FakeStatusItem.h"
#include "Platform/SystemCommands.h"

namespace Platform::Fake {

// Fakes of every facility. Commands point nowhere until a test sets them.
class FakeBackends : public Backends {
public:
    ApplicationHost& applicationHost() override { return m_applicationHost; }
    LogSink& logSink() override { return m_logSink; }
    Pasteboard& pasteboard() override { return m_pasteboard; }
    StatusItem& statusItem() override { return m_statusItem; }
    SystemCommands& systemCommands() override { return m_systemCommands; }

    FakeLogSink& fakeLogSink() { return m_logSink; }
    FakePasteboard& fakePasteboard() { return m_pasteboard; }
    FakeStatusItem& fakeStatusItem() { return m_statusItem; }

    // The installed fakes, for tests that reach code using the registry.
    static FakeBackends& installed();

private:
    FakeApplicationHost m_applicationHost;
    FakeLogSink m_logSink;
    FakePasteboard m_pasteboard;
    FakeStatusItem m_statusItem;
    SystemCommands m_systemCommands;
};

} // namespace Platform::Fake
