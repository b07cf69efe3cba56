#pragma once

#include "Platform/Input/Keyboard/KeyboardLayout.h"

#include <QByteArray>

namespace Platform::Linux {

// Reads the X server's current key mapping at each question, so a layout
// switched since is seen. Without an X display no key types anything.
class X11KeyboardLayout : public KeyboardLayout {
public:
    X11KeyboardLayout();
    explicit X11KeyboardLayout(QByteArray displayName);

    std::optional<int64_t> virtualKeyTyping(uint32_t keysym) const override;
    std::optional<char32_t> character(int64_t virtualKey) const override;
    std::optional<int64_t> virtualKeyOfNative(quint32 nativeScanCode) const override;

private:
    QByteArray m_displayName;
};

} // namespace Platform::Linux
