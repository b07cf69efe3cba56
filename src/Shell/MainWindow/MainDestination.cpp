#include "Shell/MainWindow/MainDestination.h"

namespace Shell {

namespace {

struct Description {
    MainDestination destination;
    const char* rawValue;
    const char* title;
    const char* symbol;
};

constexpr Description descriptions[] = {
    {MainDestination::system, "system", "System", "cpu"},
    {MainDestination::processes, "processes", "Processes", "list.bullet.rectangle"},
    {MainDestination::health, "health", "Health Check", "stethoscope"},
    {MainDestination::space, "space", "Space", "square.grid.2x2"},
    {MainDestination::storage, "storage", "Cleanup", "sparkles.rectangle.stack"},
    {MainDestination::duplicates, "duplicates", "Duplicates", "doc.on.doc"},
    {MainDestination::applications, "applications", "Applications", "square.stack.3d.up"},
    {MainDestination::find, "find", "Find", "magnifyingglass"},
    {MainDestination::compress, "compress", "Compress", "arrow.down.right.and.arrow.up.left"},
    {MainDestination::activity, "activity", "Cleanup History", "clock.arrow.circlepath"},
    {MainDestination::environment, "environment", "Environment", "terminal"},
    {MainDestination::homebrew, "homebrew", "Homebrew", "mug"},
    {MainDestination::servers, "servers", "Servers & Tunnels", "server.rack"},
    {MainDestination::networkInspector, "networkInspector", "Network Inspector", "network"},
    {MainDestination::aiUsage, "aiUsage", "AI Usage", "sparkles"},
    {MainDestination::speedTest, "speedTest", "Speed Test", "speedometer"},
    {MainDestination::automation, "automation", "Automation", "gearshape.2"},
    {MainDestination::snippets, "snippets", "Snippets", "text.append"},
};

const Description& describe(MainDestination destination)
{
    return descriptions[static_cast<int>(destination)];
}

} // namespace

const QList<MainDestination>& MainDestinations::all()
{
    static const QList<MainDestination> destinations = [] {
        QList<MainDestination> list;
        for (const Description& description : descriptions)
            list.append(description.destination);
        return list;
    }();
    return destinations;
}

const QList<MainDestinationGroup>& MainDestinations::groups()
{
    using D = MainDestination;
    static const QList<MainDestinationGroup> groups{
        {QStringLiteral("Monitor"), {D::system, D::processes, D::health}},
        {QStringLiteral("Storage"), {D::storage, D::space, D::duplicates, D::applications, D::find, D::compress, D::activity}},
        {QStringLiteral("Developer"), {D::environment, D::homebrew, D::servers, D::networkInspector, D::aiUsage}},
        {QStringLiteral("Tools"), {D::speedTest, D::automation, D::snippets}},
    };
    return groups;
}

QString MainDestinations::rawValue(MainDestination destination)
{
    return QString::fromLatin1(describe(destination).rawValue);
}

QString MainDestinations::title(MainDestination destination)
{
    return QString::fromUtf8(describe(destination).title);
}

QString MainDestinations::symbol(MainDestination destination)
{
    return QString::fromLatin1(describe(destination).symbol);
}

QString MainDestinations::group(MainDestination destination)
{
    for (const MainDestinationGroup& group : groups()) {
        if (group.destinations.contains(destination))
            return group.title;
    }
    return {};
}

std::optional<MainDestination> MainDestinations::fromRawValue(const QString& raw)
{
    for (const Description& description : descriptions) {
        if (raw == QLatin1String(description.rawValue))
            return description.destination;
    }
    return std::nullopt;
}

MainDestination MainDestinations::decode(const QString& raw)
{
    if (raw == QLatin1String("overview"))
        return MainDestination::storage;
    return fromRawValue(raw).value_or(MainDestination::system);
}

} // namespace Shell
