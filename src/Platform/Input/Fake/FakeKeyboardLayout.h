#pragma once

#include "Platform/Input/KeyboardLayout.h"

#include <QHash>

namespace Platform::Fake {

// A layout the test describes, keysym by keysym.
class FakeKeyboardLayout : public KeyboardLayout {
public:
    std::optional<int64_t> virtualKeyTyping(uint32_t keysym) const override
    {
        const auto found = keys.constFind(keysym);
        return found != keys.cend() ? std::optional<int64_t>(*found) : std::nullopt;
    }

    QHash<uint32_t, int64_t> keys;
};

} // namespace Platform::Fake
