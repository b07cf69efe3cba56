#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Shell {

// An app in one of the settings' lists of apps (the clipboard's ignored
// apps, the input changes' lists), by its desktop-file id, with the name it
// is shown by (the id when no installed app has it).
struct IgnoredApp {
    QString desktopID;
    QString name;

    bool operator==(const IgnoredApp&) const = default;

    // The ids of a list, in its order, as the lists are stored.
    static QStringList identifiers(const QList<IgnoredApp>& apps);
    // The list with `app` added and sorted by name, case ignored, apps of
    // equal names keeping their order; nothing when its id is listed already.
    static std::optional<QList<IgnoredApp>> added(const QList<IgnoredApp>& apps, const IgnoredApp& app);
    // Sorted by name in that order.
    static QList<IgnoredApp> sorted(QList<IgnoredApp> apps);
};

} // namespace Shell
