#include "Features/Hub/HubOpener.h"
#include "Shell/Favourites/FavouriteEntry.h"

#include <gtest/gtest.h>

using Features::Hub::HubOpener;
using Features::Hub::HubTileLists;

namespace {

struct HubOpenerFixture {
    QStringList events;
    bool hasPrevious = true;
    int delay = -1;
    std::function<void()> pending;

    HubOpener opener()
    {
        return HubOpener({
            [this] { events.append("hide"); },
            [this](const QString& id, const QString& title) { events.append("perform " + id + " " + title); },
            [this] {
                events.append("reactivate");
                return hasPrevious;
            },
            [this](int ms, std::function<void()> work) {
                delay = ms;
                pending = std::move(work);
            },
            [this](const QString& line) { events.append(line); },
        });
    }
};

Shell::HubDestination hubOpenerPlace(const QString& id, QStringList& events)
{
    Shell::HubDestination place;
    place.id = id;
    place.title = id;
    place.open = [&events, id] { events.append("open " + id); };
    return place;
}

} // namespace

TEST(HubOpener, OpensPlacesAfterTheFrontAppIsBackAndFixesBlockedOnes)
{
    HubOpenerFixture fixture;
    Shell::HubDestination paste = hubOpenerPlace("paste", fixture.events);
    paste.needsFrontmostApp = true;
    Shell::HubDestination capture = hubOpenerPlace("capture", fixture.events);
    capture.requirement = [] { return std::optional<QString>("Needs screen recording"); };
    capture.fix = Shell::HubDestination::Fix{"Allow…", [&events = fixture.events] { events.append("fix"); }};
    Shell::HubDestination locked = hubOpenerPlace("locked", fixture.events);
    locked.requirement = [] { return std::optional<QString>("Off"); };
    const QList<Shell::FavouriteEntry> favourites{
        {"script.a", "Run A", "terminal", std::nullopt, std::nullopt, std::nullopt},
        {"script.b", "Run B", "terminal", std::nullopt, QStringLiteral("Not set up"), std::nullopt},
    };
    HubOpener opener = fixture.opener();
    opener.setLists(HubTileLists::build({paste, capture, locked, hubOpenerPlace("notes", fixture.events)}, favourites, {}));
    const auto tile = [&](const QString& id) {
        for (const auto& t : opener.lists().all)
            if (t.id == id)
                return t;
        return Features::Hub::HubTile{id, id, {}, {}, {}, {}, {}};
    };

    opener.open(tile("paste"));
    EXPECT_EQ(fixture.events, (QStringList{"hide", "Hub opened paste", "reactivate"}));
    EXPECT_EQ(fixture.delay, 120);
    fixture.pending();
    EXPECT_EQ(fixture.events.last(), "open paste");

    const auto check = [&](const QString& id, const QStringList& expected, bool hasPrevious = true) {
        fixture.events.clear();
        fixture.hasPrevious = hasPrevious;
        opener.open(tile(id));
        EXPECT_EQ(fixture.events, expected) << id.toStdString();
    };
    check("paste", {"hide", "Hub opened paste", "reactivate", "open paste"}, false);
    check("notes", {"hide", "Hub opened notes", "open notes"});
    check("capture", {"hide", "fix"});
    check("locked", {});
    check("row:script.a", {"hide", "perform script.a Run A"});
    check("row:script.b", {});
    check("unknown", {});
}
