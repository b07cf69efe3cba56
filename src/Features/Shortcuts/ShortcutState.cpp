#include "Features/Shortcuts/ShortcutState.h"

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
        return QStringLiteral("The desktop uses this combination too, and a press reaches only one of you. Record "
                              "another here, or switch the desktop's off in its keyboard settings.");
    }
    return std::nullopt;
}

std::optional<QString> ShortcutState::shortText() const
{
    switch (kind) {
    case Kind::taken: return QStringLiteral("Taken by another app");
    case Kind::system: return QStringLiteral("Also used by the desktop");
    case Kind::duplicate: return QStringLiteral("Used by ") + holder;
    default: return std::nullopt;
    }
}

} // namespace Features::Shortcuts
