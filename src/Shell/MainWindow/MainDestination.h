#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Shell {

// The pages of the main window, in declaration order.
enum class MainDestination {
    system, processes, health,
    space, storage, duplicates, applications, find, compress, activity,
    environment, homebrew, servers, networkInspector, aiUsage,
    speedTest, automation, snippets,
};

struct MainDestinationGroup {
    QString title;
    QList<MainDestination> destinations;
};

// Names, titles, symbols and the sidebar grouping of the pages.
class MainDestinations {
public:
    static const QList<MainDestination>& all();
    // The sidebar's groups and their pages, in the order shown.
    static const QList<MainDestinationGroup>& groups();

    static QString rawValue(MainDestination destination);
    static QString title(MainDestination destination);
    static QString symbol(MainDestination destination);
    static QString group(MainDestination destination);

    // Nothing for a string that names no page.
    static std::optional<MainDestination> fromRawValue(const QString& raw);
    // The stored form: the earlier "overview" reads as the Cleanup page and
    // anything unknown as System, so decoding never fails.
    static MainDestination decode(const QString& raw);
};

} // namespace Shell
