#pragma once

#include "Features/Clipboard/Paster.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"
#include "Platform/Backends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Services/TextPasting.h"

namespace Bench {

// The paster types for the expander, as the application has it.
class PasterTyping : public Shell::TextPasting {
public:
    explicit PasterTyping(Features::Clipboard::Paster& paster) : m_paster(paster) {}
    bool pasteText(const QString&) override { return false; }
    void typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed) override
    {
        m_paster.typeText(text, erased, std::move(typed));
    }
    void pressKey(int64_t virtualKey, int count, std::function<void()> pressed) override
    {
        m_paster.pressKey(virtualKey, count, std::move(pressed));
    }

private:
    Features::Clipboard::Paster& m_paster;
};

// The expander over the display's own backends.
struct TypingRig {
    explicit TypingRig(const QByteArray& display)
        : frontmost(display, Platform::AppIdentity::applicationFolders())
        , input(display, false)
        , layout(display)
        , paster(pasteboard, frontmost, input, layout, permissions, [] { return false; })
        , typing(paster)
        , expander(input, pasteboard, secureInput, permissions, frontmost, [] { return false; })
    {
        expander.setTyping([this] { return &typing; });
    }

    Platform::Linux::LinuxPasteboard pasteboard;
    Platform::Linux::LinuxFrontmostApplication frontmost;
    Platform::Linux::XInputTapMaker input;
    Platform::Linux::X11KeyboardLayout layout;
    Platform::SecureInput& secureInput = Platform::Backends::current().input().secureInput();
    Platform::PermissionProbe& permissions = Platform::Backends::current().permissions().permissionProbe();
    Features::Clipboard::Paster paster;
    PasterTyping typing;
    Features::Snippets::SnippetExpander expander;
};

} // namespace Bench
