#pragma once

#include "Features/Environment/BrewServicesReader.h"
#include "Features/Environment/LocalService.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Environment {

// How one local service reads in the Dev Servers section: its detail, the
// one control it offers, the help that says why it offers none, and its
// menu. Only services brew runs for the person are started or stopped.
struct LocalServiceLook {
    enum class Control { none, spinner, start, stop };

    struct MenuEntry {
        std::optional<BrewServicesReader::Command> command; // none: an inert line
        QString text;
        bool operator==(const MenuEntry&) const = default;
    };

    LocalServiceLook(const LocalService& service, const std::optional<QString>& busyServiceID);

    LocalService service;
    bool busy = false;
    bool anyBusy = false;

    bool isRunning() const { return service.status == LocalService::Status::running; }
    // ":5432" with a port, else "Running" or "Stopped".
    QString detail() const;
    Control control() const;
    // Empty for a service brew runs for the person.
    QString help() const;
    QList<MenuEntry> menu() const;

    // Those not installed are left out, in the service's order.
    static QList<LocalService> listed(const QList<LocalService>& services);
    // What the card says when nothing is listed.
    static QString emptyText(const QList<LocalService>& services, bool reading);
};

} // namespace Features::Environment
