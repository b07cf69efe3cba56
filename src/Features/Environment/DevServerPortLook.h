#pragma once

#include "Features/Ports/ListeningPort.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Environment {

// How one listening port reads in the Dev Servers section: its buttons, its
// menu, what Copy puts on the clipboard and how its stop is asked. A port is
// stopped only when it is the person's and not ours.
struct DevServerPortLook {
    enum class Action { open, copy, share, stop };

    struct Button {
        Action action;
        QString symbol;
        QString text;
        bool operator==(const Button&) const = default;
    };

    // A menu entry: an item, a divider (no text), or an inert line (no action).
    struct MenuEntry {
        std::optional<Action> action;
        QString text;
        bool enabled = true;
        bool operator==(const MenuEntry&) const = default;
    };

    DevServerPortLook(const Ports::ListeningPort& port, qint32 ownPid);

    Ports::ListeningPort port;
    bool canStop = false;

    bool isWebPort() const { return port.looksLikeHTTP(); }
    // The address of a web port, else the number.
    QString copyText() const;
    // The service's name when known, else the program's.
    QString title() const;
    // The program under the service's name; none without a service.
    std::optional<QString> subtitle() const;
    QList<Button> buttons() const;
    QList<MenuEntry> menu() const;
    // The named actions assistive software offers.
    QList<std::pair<Action, QString>> accessibleActions() const;
    QString stopQuestion() const;
    static QString stopExplanation();
};

} // namespace Features::Environment
