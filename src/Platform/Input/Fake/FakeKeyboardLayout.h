#pragma once

#include "Platform/Input/Keyboard/KeyboardLayout.h"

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

    std::optional<char32_t> character(int64_t virtualKey) const override
    {
        const auto found = characters.constFind(virtualKey);
        return found != characters.cend() ? std::optional<char32_t>(*found) : std::nullopt;
    }

    std::optional<int64_t> virtualKeyOfNative(quint32 nativeScanCode) const override
    {
        const auto found = nativeKeys.constFind(nativeScanCode);
        return found != nativeKeys.cend() ? std::optional<int64_t>(*found) : std::nullopt;
    }

    QHash<uint32_t, int64_t> keys;
    QHash<quint32, int64_t> nativeKeys;
    QHash<int64_t, char32_t> characters;
};

} // namespace Platform::Fake
