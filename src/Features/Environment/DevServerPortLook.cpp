#include "Features/Environment/DevServerPortLook.h"

namespace Features::Environment {

DevServerPortLook::DevServerPortLook(const Ports::ListeningPort& listening, qint32 ownPid)
    : port(listening)
    , canStop(listening.isOwnedByUser && listening.pid != ownPid)
{
}

QString DevServerPortLook::copyText() const
{
    return isWebPort() ? port.address() : QString::number(port.port);
}

QString DevServerPortLook::title() const
{
    return port.service.value_or(port.processName);
}

std::optional<QString> DevServerPortLook::subtitle() const
{
    if (!port.service)
        return std::nullopt;
    return port.processName;
}

QList<DevServerPortLook::Button> DevServerPortLook::buttons() const
{
    QList<Button> buttons;
    if (isWebPort())
        buttons.append({Action::open, QStringLiteral("arrow.up.forward.app"), QStringLiteral("Open ") + port.address()});
    buttons.append({Action::copy, QStringLiteral("doc.on.doc"), QStringLiteral("Copy ") + copyText()});
    buttons.append({Action::share, QStringLiteral("square.and.arrow.up"), QStringLiteral("Share on a public address…")});
    if (canStop)
        buttons.append({Action::stop, QStringLiteral("stop.circle"), QStringLiteral("Stop…")});
    return buttons;
}

QList<DevServerPortLook::MenuEntry> DevServerPortLook::menu() const
{
    QList<MenuEntry> menu;
    if (isWebPort())
        menu.append({Action::open, QStringLiteral("Open in Browser")});
    menu.append({Action::copy, isWebPort() ? QStringLiteral("Copy URL") : QStringLiteral("Copy Port")});
    menu.append({Action::share, QStringLiteral("Share…")});
    menu.append({std::nullopt, QString()});
    menu.append({Action::stop, QStringLiteral("Stop…"), canStop});
    if (!canStop) {
        menu.append({std::nullopt,
                     port.isOwnedByUser ? QStringLiteral("Tessary will not stop itself")
                                        : QStringLiteral("Owned by another user"),
                     false});
    }
    return menu;
}

QList<std::pair<DevServerPortLook::Action, QString>> DevServerPortLook::accessibleActions() const
{
    QList<std::pair<Action, QString>> actions;
    if (isWebPort())
        actions.append({Action::open, QStringLiteral("Open in Browser")});
    actions.append({Action::copy, QStringLiteral("Copy")});
    actions.append({Action::share, QStringLiteral("Share")});
    if (canStop)
        actions.append({Action::stop, QStringLiteral("Stop")});
    return actions;
}

QString DevServerPortLook::stopQuestion() const
{
    return QStringLiteral("Stop ") + title() + QStringLiteral(" on port ") + QString::number(port.port) + u'?';
}

QString DevServerPortLook::stopExplanation()
{
    return QStringLiteral("It is asked to stop, the way Ctrl+C would. Anything it has not saved is its own business, "
                          "and a server that ignores the request keeps running.");
}

} // namespace Features::Environment
