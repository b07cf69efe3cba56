#pragma once

#include "Platform/Input/Tap/InputTapMaking.h"
#include "Shell/Services/TextPasting.h"

// Types as the clipboard feature's paster types for the snippets: through
// the input stream it is given, every key marked as typed. Pastes nothing.
class TypingStandIn : public Shell::TextPasting {
public:
    explicit TypingStandIn(Platform::InputTapMaking& input) : m_input(input) {}

    bool pasteText(const QString&) override { return false; }
    Base::Result<void> typeText(const QString& text, int erased) override
    {
        if (m_input.typeText(text, erased, typedKeysMarker) != Platform::TypingOutcome::typed)
            return Base::failure(QStringLiteral("the keys could not be typed"));
        return {};
    }

private:
    Platform::InputTapMaking& m_input;
};
