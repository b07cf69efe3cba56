#include "Features/Clipboard/PasteKeystroke.h"

#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/Keyboard/KeyboardLayout.h"
#include "Platform/Input/ModifierFlags.h"

#include <QSet>

namespace Features::Clipboard {

namespace {

constexpr uint32_t pasteKeysymV = 0x76;
constexpr int64_t pasteVirtualKeyV = 9;

bool takesControlShiftV(const QString& applicationID)
{
    static const QSet<QString> terminals{
        QStringLiteral("org.gnome.Terminal"), QStringLiteral("org.gnome.Console"), QStringLiteral("org.kde.konsole"),
        QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("org.xfce.terminal"),
        QStringLiteral("com.gexperts.Tilix"), QStringLiteral("Alacritty"), QStringLiteral("kitty"),
        QStringLiteral("foot"), QStringLiteral("org.wezfurlong.wezterm"), QStringLiteral("terminator"),
        QStringLiteral("io.elementary.terminal"), QStringLiteral("qterminal"), QStringLiteral("lxterminal"),
        QStringLiteral("mate-terminal"), QStringLiteral("guake"), QStringLiteral("gnome-terminal"),
        // Their window classes, where no desktop entry names them.
        QStringLiteral("Xfce4-terminal"), QStringLiteral("Tilix"), QStringLiteral("tilix"),
        QStringLiteral("Gnome-terminal"), QStringLiteral("Lxterminal"),
    };
    return terminals.contains(applicationID);
}

// By desktop entry, or by window class where xterm has no entry installed.
bool isXterm(const QString& applicationID)
{
    static const QSet<QString> xterms{
        QStringLiteral("debian-xterm"), QStringLiteral("debian-uxterm"), QStringLiteral("xterm"),
        QStringLiteral("uxterm"),       QStringLiteral("XTerm"),         QStringLiteral("UXTerm"),
    };
    return xterms.contains(applicationID);
}

} // namespace

PasteKeystroke PasteKeystroke::of(const std::optional<QString>& applicationID, bool isTerminalEmulator)
{
    if (applicationID && isXterm(*applicationID))
        return {Keys::typed};
    if (isTerminalEmulator || (applicationID && takesControlShiftV(*applicationID)))
        return {Keys::controlShiftV};
    return {Keys::controlV};
}

PasteKeystroke PasteKeystroke::forFront(const Platform::FrontmostApplication& frontmost)
{
    return of(frontmost.identifier(), frontmost.isTerminalEmulator());
}

int64_t PasteKeystroke::virtualKey(const Platform::KeyboardLayout& layout) const
{
    return layout.virtualKeyTyping(pasteKeysymV).value_or(pasteVirtualKeyV);
}

uint64_t PasteKeystroke::flags() const
{
    switch (keys) {
    case Keys::controlV:
        return ModifierFlags::control;
    case Keys::controlShiftV:
        return ModifierFlags::control | ModifierFlags::shift;
    case Keys::typed:
        return 0;
    }
    return ModifierFlags::control;
}

} // namespace Features::Clipboard
