#pragma once

#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeClipboardBackends : public ClipboardBackends {
public:
    FakePasteboard& pasteboard() override { return m_pasteboard; }
    FakePasteboard& primarySelection() override { return m_primarySelection; }

private:
    FakePasteboard m_pasteboard;
    FakePasteboard m_primarySelection;
};

} // namespace Platform::Fake
