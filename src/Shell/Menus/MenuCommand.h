#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Platform {
class MenuElement;
}

namespace Shell {

// One command of another application's menus, as the palette offers it.
struct MenuCommand {
    QString title;                          // trimmed of spaces and tabs
    QStringList path;                       // the menus above it, outermost first
    std::optional<QString> shortcut;        // such as "Ctrl+Shift+S"
    bool isEnabled = true;
    std::shared_ptr<Platform::MenuElement> element; // pressed to perform it
};

} // namespace Shell
