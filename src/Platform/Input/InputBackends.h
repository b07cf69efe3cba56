#pragma once

namespace Platform {

class HotKeyBackend;
class InputTapMaking;

// Global shortcuts and the input stream.
class InputBackends {
public:
    virtual ~InputBackends() = default;

    virtual HotKeyBackend& hotKeys() = 0;
    virtual InputTapMaking& inputTapMaker() = 0;
};

} // namespace Platform
