#include "Features/Uninstaller/UninstallCommandSource.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using Core::LaunchableApp;
using Features::Uninstaller::UninstallCommandSource;

namespace {

LaunchableApp uninstallApp(const char* name, const char* entry, bool hasID = true)
{
    const QString file = QString::fromLatin1(entry);
    return {.name = QString::fromLatin1(name),
            .desktopID = hasID ? std::optional(QFileInfo(file).completeBaseName()) : std::nullopt,
            .url = QUrl::fromLocalFile(file)};
}

QStringList uninstallTitles(const QList<Shell::Action>& rows)
{
    QStringList titles;
    for (const Shell::Action& row : rows)
        titles.append(row.title());
    return titles;
}

} // namespace

TEST(UninstallCommandSource, NamesMatchAtWordStartsExactFirstAtMostFive)
{
    const QList<LaunchableApp> apps{
        uninstallApp("Disk Utility", "/home/p/.local/share/applications/disk.desktop"),
        uninstallApp("Notes", "/home/p/.local/share/applications/notes.desktop"),
        uninstallApp("notebook", "/home/p/.local/share/applications/notebook.desktop"),
        uninstallApp("Note", "/home/p/.local/share/applications/note.desktop"),
        uninstallApp("Note Taker", "/home/p/.local/share/applications/taker.desktop"),
        uninstallApp("NoteBox", "/home/p/.local/share/applications/box.desktop"),
        uninstallApp("Noted", "/home/p/.local/share/applications/noted.desktop"),
        uninstallApp("My Notes", "/home/p/.local/share/applications/mynotes.desktop"),
    };
    UninstallCommandSource::Parts parts{.apps = [&apps] { return apps; }, .isSystemOwned = {}, .review = {}};
    UninstallCommandSource source(parts);
    const struct {
        const char* query;
        QStringList titles;
    } cases[] = {
        {"uninstall util", {"Uninstall Disk Utility"}},
        {"uninstall tility", {"No app called \u201Ctility\u201D"}},
        // "notebook" has a small letter, so it sorts after every capital.
        {"uninstall notebook", {"Uninstall notebook"}},
        {"uninstall note",
         {"Uninstall Note", "Uninstall My Notes", "Uninstall Note Taker", "Uninstall NoteBox", "Uninstall Noted"}},
    };
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = source.answer(QString::fromUtf8(c.query));
        ASSERT_TRUE(rows) << c.query;
        EXPECT_EQ(uninstallTitles(*rows), c.titles) << c.query;
    }
    const QList<Shell::Action> five = *source.answer(QStringLiteral("uninstall note"));
    for (int position = 0; position < five.size(); ++position) {
        EXPECT_EQ(five[position].id(), QStringLiteral("command.uninstall.") + QString::number(position));
        EXPECT_EQ(five[position].scoreOffset(), 100000 - position);
        EXPECT_EQ(five[position].requirement(), std::nullopt);
    }
    const Shell::Action none = source.answer(QStringLiteral("uninstall Zed Editor"))->first();
    EXPECT_EQ(none.id(), QStringLiteral("command.uninstall"));
    EXPECT_EQ(none.title(), QStringLiteral("No app called \u201CZed Editor\u201D"));
    EXPECT_EQ(none.requirement(), QStringLiteral("Not installed"));
}

TEST(UninstallCommandSource, SystemPackagesAndAppsWithoutAnIdCannotBeRemoved)
{
    const QList<LaunchableApp> apps{
        uninstallApp("Files", "/usr/share/applications/org.gnome.Nautilus.desktop"),
        uninstallApp("Firefox Local", "/usr/local/share/applications/firefox-local.desktop"),
        uninstallApp("Fiddle", "/home/p/.local/share/applications/fiddle.desktop", false),
        uninstallApp("Fig", "/home/p/.local/share/applications/fig.desktop"),
    };
    QList<LaunchableApp> reviewed;
    UninstallCommandSource source({.apps = [&apps] { return apps; },
                                   .isSystemOwned = [](const LaunchableApp& app) {
                                       return UninstallCommandSource::isSystemEntry(app.url.toLocalFile());
                                   },
                                   .review = [&reviewed](const LaunchableApp& app) { reviewed.append(app); }});
    const QList<Shell::Action> rows = *source.answer(QStringLiteral("uninstall fi"));
    ASSERT_EQ(uninstallTitles(rows), (QStringList{"Uninstall Fiddle", "Uninstall Fig", "Uninstall Files", "Uninstall Firefox Local"}));
    const QString system = QStringLiteral("Part of the system, cannot be removed");
    EXPECT_EQ(rows[0].requirement(), system);
    EXPECT_EQ(rows[1].requirement(), std::nullopt);
    EXPECT_EQ(rows[2].requirement(), system);
    EXPECT_EQ(rows[3].requirement(), std::nullopt);
    EXPECT_EQ(rows[1].iconPath(), QStringLiteral("/home/p/.local/share/applications/fig.desktop"));
    rows[1].run()();
    rows[0].run()();
    ASSERT_EQ(reviewed.size(), 1);
    EXPECT_EQ(reviewed.first().desktopID, QStringLiteral("fig"));
}
