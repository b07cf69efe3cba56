#include "UI/Symbols.h"

#include <gtest/gtest.h>

TEST(Symbols, NamesComeFromTheDesktopThemeOrADrawnStandIn)
{
    // Desktop platforms name a theme and search the shared icon folders; the
    // offscreen one does neither.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths(searchPaths + QStringList{QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon trash = Symbols::icon(QStringLiteral("trash"));
    EXPECT_EQ(trash.name(), QStringLiteral("user-trash"));
    EXPECT_FALSE(trash.pixmap(16).isNull());
    EXPECT_EQ(Symbols::icon(QStringLiteral("exclamationmark.triangle.fill")).name(), QStringLiteral("dialog-warning"));

    const QIcon unknown = Symbols::icon(QStringLiteral("no.such.symbol"));
    EXPECT_FALSE(unknown.isNull());
    EXPECT_TRUE(unknown.name().isEmpty());
    QIcon::setThemeName(themeName);
    QIcon::setThemeSearchPaths(searchPaths);
}
