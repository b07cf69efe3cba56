#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Platform {

// A menu of another application, or one item in it, as that application's
// accessibility interface shows it. Every read asks the application and
// blocks for at most the messaging timeout; a read that fails, times out or
// finds no such value gives nothing. Any thread but the GUI thread.
class MenuElement {
public:
    // The key mask of a shortcut: which modifiers go with its key.
    enum Modifier { shift = 1, option = 2, control = 4, noCommand = 8 };

    virtual ~MenuElement() = default;

    virtual std::optional<QString> title() const = 0;
    // The items of a menu or submenu in order; an empty list for a command.
    virtual std::optional<QList<std::shared_ptr<MenuElement>>> children() const = 0;
    virtual std::optional<bool> isEnabled() const = 0;
    // The key of the item's shortcut and its modifier mask.
    virtual std::optional<QString> commandCharacter() const = 0;
    virtual std::optional<int> commandModifiers() const = 0;
    // Performs the item; false when the application refused or did not answer.
    virtual bool press() = 0;
};

using MenuElements = QList<std::shared_ptr<MenuElement>>;

} // namespace Platform
