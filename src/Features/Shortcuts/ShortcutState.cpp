#include "Features/Shortcuts/ShortcutState.h"

#include "Base/Text/PlatformWording.h"

namespace Features::Shortcuts {

bool ShortcutState::isProblem() const
{
    return kind == Kind::duplicate || kind == Kind::taken || kind == Kind::system;
}

std::optional<QString> ShortcutState::message() const
{
    switch (kind) {
    case Kind::duplicate: return QStringLiteral("Already used by ") + holder;
    case Kind::unset:
    case Kind::fine: return std::nullopt;
    case Kind::idle: return QStringLiteral("Works while its feature is on");
    case Kind::taken: return QStringLiteral("Another app uses this combination");
    case Kind::system:
        return Base::PlatformWording::text(
            QStringLiteral("macOS uses this combination too, so a press does both. Record another here, or switch "
                           "macOS's off in System Settings, Keyboard, Keyboard Shortcuts."));
    }
    return std::nullopt;
}

std::optional<QString> ShortcutState::shortText() const
{
    switch (kind) {
    case Kind::taken: return QStringLiteral("Taken by another app");
    case Kind::system: return Base::PlatformWording::text(QStringLiteral("Also used by macOS"));
    case Kind::duplicate: return QStringLiteral("Used by ") + holder;
    default: return std::nullopt;
    }
}

} // namespace Features::Shortcuts
