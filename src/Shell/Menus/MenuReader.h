#pragma once

#include "Shell/Menus/MenuCommand.h"

#include <QList>

#include <chrono>
#include <functional>

namespace Platform {
class ApplicationMenus;
}

namespace Shell {

// Reads the menu bar of another running application into a flat list of
// commands, in menu order, depth first. Items whose titles look destructive
// are never listed, nor anything under such a submenu. Reading stops at
// 3000 commands and at the caller's deadline, and gives what it has by then.
// Blocking; call it off the GUI thread.
class MenuReader {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr int mostCommands = 3000;
    // Menus are followed while the path above them holds at most this many titles.
    static constexpr int deepestPath = 6;

    // Empty when the application shows no menu bar that can be read.
    static QList<MenuCommand> commands(Platform::ApplicationMenus& menus, qint64 processId,
                                       std::chrono::milliseconds deadline,
                                       const Clock& clock = std::chrono::steady_clock::now);

    // The lower-case words and phrases that mark a destructive title.
    static const QStringList& destructiveWords();
    static bool isDestructive(const QString& title);
    // The shortcut as the desktop writes it, such as "Ctrl+Shift+S"; nothing
    // without a character.
    static std::optional<QString> shortcutText(const std::optional<QString>& character, std::optional<int> modifiers);
};

} // namespace Shell
