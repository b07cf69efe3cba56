#pragma once

namespace Platform {

class HotKeyBackend;
class InputTapMaking;
class KeyboardLayout;
class SecureInput;

// Global shortcuts, the input stream, secure input and the key layout.
class InputBackends {
public:
    virtual ~InputBackends() = default;

    virtual HotKeyBackend& hotKeys() = 0;
    virtual InputTapMaking& inputTapMaker() = 0;
    virtual SecureInput& secureInput() = 0;
    virtual KeyboardLayout& keyboardLayout() = 0;
};

} // namespace Platform
