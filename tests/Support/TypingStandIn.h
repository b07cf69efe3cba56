#pragma once

#include "Platform/Input/Tap/InputTapMaking.h"
#include "Shell/Services/TextPasting.h"

// Types as the clipboard feature's paster types for the snippets: through
// the input stream it is given, every key marked as typed. Pastes nothing.
class TypingStandIn : public Shell::TextPasting {
public:
    explicit TypingStandIn(Platform::InputTapMaking& input) : m_input(input) {}

    bool pasteText(const QString&) override { return false; }
    // Typed and told at once, on the calling thread.
    void typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed) override
    {
        if (m_input.typeText(text, erased, typedKeysMarker) != Platform::TypingOutcome::typed)
            typed(Base::failure(QStringLiteral("the keys could not be typed")));
        else
            typed({});
    }
    void pressKey(int64_t virtualKey, int count, std::function<void()> pressed) override
    {
        m_input.pressKey(virtualKey, count, typedKeysMarker);
        pressed();
    }

private:
    Platform::InputTapMaking& m_input;
};
