#include "Features/Uninstaller/UninstallReviewModel.h"

#include <gtest/gtest.h>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::UninstallReviewModel;
using Kind = AppLeftover::Kind;

namespace {

AppLeftover item(const char* path, Kind kind, std::optional<qint64> bytes = std::nullopt)
{
    AppLeftover leftover = AppLeftover::at(QString::fromLatin1(path), kind);
    leftover.bytes = bytes;
    return leftover;
}

InstalledApp appWithId(const char* id)
{
    InstalledApp app;
    app.desktopID = QString::fromLatin1(id);
    return app;
}

} // namespace

TEST(UninstallReviewModel, TicksAllButContainersOncePerApp)
{
    const QList<AppLeftover> list{item("/app", Kind::application, 2000), item("/box", Kind::container, 5000),
        item("/cache", Kind::cache, 1000)};
    UninstallReviewModel review;
    review.applyDefaults(std::nullopt, list);
    EXPECT_TRUE(review.chosen().isEmpty());
    review.applyDefaults(appWithId("org.example.A"), list);
    EXPECT_EQ(review.chosen(), (QSet<QString>{"/app", "/cache"}));
    EXPECT_EQ(review.moveButtonTitle(list), QStringLiteral("Move 2 to Trash"));
    EXPECT_EQ(review.selectedText(list), QStringLiteral("3.0 KB selected"));
    EXPECT_EQ(review.confirmationTitle(), QStringLiteral("Move 2 items to the Trash?"));

    // A new list for the same app keeps the ticks; a new item comes unticked.
    review.setChosen(QStringLiteral("/cache"), false);
    review.applyDefaults(appWithId("org.example.A"), list + QList{item("/new", Kind::logs)});
    EXPECT_EQ(review.chosen(), QSet<QString>{"/app"});
    EXPECT_EQ(review.confirmationTitle(), QStringLiteral("Move 1 item to the Trash?"));

    review.chooseAll(list);
    EXPECT_EQ(review.moveButtonTitle(list), QStringLiteral("Move All to Trash"));
    EXPECT_TRUE(review.selectedText(list).isEmpty());

    review.selectionChanged();
    EXPECT_EQ(review.moveButtonTitle(list), QStringLiteral("Move 0 to Trash"));
    review.applyDefaults(appWithId("org.example.A"), {item("/box", Kind::container)});
    EXPECT_TRUE(review.chosen().isEmpty());
    EXPECT_EQ(UninstallReviewModel::sizeText({}), QStringLiteral("\u2014"));
    EXPECT_EQ(UninstallReviewModel::sizeText({item("/x", Kind::cache, -5), item("/y", Kind::cache)}), QStringLiteral("\u2014"));
}

TEST(UninstallReviewModel, AFolderFoundByTheIdsLastPartAloneIsShownUnticked)
{
    InstalledApp maps = appWithId("org.example.Maps");
    maps.program = QStringLiteral("maps-tool");
    const QList<AppLeftover> list{item("/home/me/Applications/Maps.AppImage", Kind::application),
        item("/home/me/.config/Maps", Kind::preferences), item("/home/me/.local/share/maps", Kind::support),
        item("/home/me/.cache/org.example.Maps", Kind::cache), item("/home/me/.config/maps-tool", Kind::preferences)};
    UninstallReviewModel review;
    review.applyDefaults(maps, list);
    EXPECT_EQ(review.chosen(),
        (QSet<QString>{"/home/me/Applications/Maps.AppImage", "/home/me/.cache/org.example.Maps", "/home/me/.config/maps-tool"}));
    EXPECT_EQ(review.confirmationTitle(), QStringLiteral("Move 3 items to the Trash?"));
}

TEST(UninstallReviewModel, TheAppCannotBeTickedByHandWhileOpenOrPackaged)
{
    InstalledApp app = appWithId("org.example.A");
    const AppLeftover bundle = item("/app", Kind::application);
    const AppLeftover cache = item("/cache", Kind::cache);
    app.owner = AppOwner::appImage;
    EXPECT_TRUE(UninstallReviewModel::isCheckable(bundle, app, false));
    EXPECT_FALSE(UninstallReviewModel::isCheckable(bundle, app, true));
    EXPECT_FALSE(UninstallReviewModel::isCheckable(item("/entry.desktop", Kind::menuEntry), app, true)) << "it goes only with the app";
    EXPECT_TRUE(UninstallReviewModel::isCheckable(cache, app, true));
    app.owner = AppOwner::flatpak;
    EXPECT_FALSE(UninstallReviewModel::isCheckable(bundle, app, false));

    const QList<AppLeftover> chosen{bundle, cache};
    EXPECT_EQ(UninstallReviewModel::trashed(chosen, {bundle}), QList<AppLeftover>{cache});
    EXPECT_TRUE(UninstallReviewModel::trashed(chosen, chosen).isEmpty());
}
