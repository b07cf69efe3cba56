#include "Core/Wallpaper/WallpaperService.h"

#include <gtest/gtest.h>

TEST(WallpaperService, TakesPicturesButNotDrawingsAndCannotSetThemYet)
{
    const struct {
        const char* path;
        bool image;
    } cases[] = {{"/home/ana/sea.png", true}, {"/home/ana/sea.JPG", true}, {"/home/ana/logo.svg", false},
                 {"/home/ana/notes.txt", false}, {"/home/ana/noextension", false}};
    for (const auto& row : cases)
        EXPECT_EQ(Core::WallpaperService::isImage(QUrl::fromLocalFile(QString::fromUtf8(row.path))), row.image) << row.path;
    EXPECT_FALSE(Core::WallpaperService::isImage(QUrl(QStringLiteral("https://example.com/sea.png"))));

    Core::WallpaperService service;
    EXPECT_EQ(service.set(QUrl::fromLocalFile(QStringLiteral("/home/ana/logo.svg")), {}),
              QStringLiteral("That is not a picture."));
    EXPECT_EQ(service.set(QUrl::fromLocalFile(QStringLiteral("/home/ana/sea.png")), {QStringLiteral("HDMI-1")}),
              Core::WallpaperService::notYet());
}
